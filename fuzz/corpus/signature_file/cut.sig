ORVSIG	1
1	7	Spyware/Ñandú.A	Recoge datos

; c
2	4		
3	5	Dialer/Cut