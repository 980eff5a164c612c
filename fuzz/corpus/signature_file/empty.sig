; empty list
ORVSIG	1
