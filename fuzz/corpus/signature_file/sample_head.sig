; Orvan signature file, text form: one entry per line, fields separated by tabs:
;   detection id, type code (1 virus, 2 worm, 3 trojan, 4 joke, 5 dialer, 6 hacking tool,
;   7 spyware), threat name, a second text searched together with the name.
; Lines starting with ';' are comments. Shipped with the product; updates replace it.
ORVSIG	1
1039	5	Dialer/Trifenhadri.D	Marca números de tarificación especial
1040	2	W32/Trifenhadri.M	Se propaga por correo y redes
1059	7	Spyware/Trifenhadri.S	Registra las pulsaciones de teclado
1076	1	W32/Trifenhadri.G	Infecta el sector de arranque
1112	1	W32/Trifenhadri.AA	Virus de macro de documentos
1151	7	Spyware/Trifenhadri.F	Muestra publicidad no deseada
1177	6	HackTool/Fostretre.V	Generador de claves
1187	2	W32/Fostretre.N	Se propaga por correo y redes
1208	7	Spyware/Gorpelmyrur.AD	Recoge datos de navegación
1231	2	W32/Gorpelmyrur.C	Gusano de mensajería instantánea
1271	5	Dialer/Nestermak.V	Cambia la conexión telefónica
1278	4	Joke/Nestermak.B	Broma inofensiva que simula daños
1283	5	Dialer/Trimaktol.I	Marcador internacional
1302	2	W32/Trimaktol.AA	Se copia en unidades extraíbles
1309	7	Spyware/Trimaktol.N	Registra las pulsaciones de teclado
1334	3	Trj/Trimaktol.O	Descarga otros programas maliciosos
1351	7	Spyware/Trimaktol.N	Registra las pulsaciones de teclado
1370	6	HackTool/Trimaktol.R	Explorador de puertos
1385	4	Joke/Tremakvinkel.E	Broma inofensiva que simula daños
1409	6	HackTool/Tremakvinkel.J	Herramienta de ataque remoto
1429	3	Trj/Tremakvinkel.N	Abre una puerta trasera
1441	6	HackTool/Tremakvinkel.H	Herramienta de ataque remoto
1445	1	W32/Tremakvinkel.A	Infecta el sector de arranque
1485	1	W32/Triobobvin.AD	Infecta ejecutables
1499	5	Dialer/Triobobvin.E	Marcador internacional
1518	1	W32/Triobobvin.E	Infecta el sector de arranque
1550	3	Trj/Triobobvin.K	Roba contraseñas bancarias
1552	3	Trj/Dalim.O	Abre una puerta trasera
1558	2	W32/Dalim.P	Se propaga por correo y redes
1572	6	HackTool/Pelwensarvex.A	Generador de claves
1592	5	Dialer/Draklangor.E	Marca números de tarificación especial
1624	7	Spyware/Draklangor.Q	Muestra publicidad no deseada
1641	5	Dialer/Draklangor.Q	Cambia la conexión telefónica
1665	6	HackTool/Draklangor.Q	Herramienta de ataque remoto
1690	4	Joke/Thakel.S	Broma inofensiva que simula daños
