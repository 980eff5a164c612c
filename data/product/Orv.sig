; Orvan signature file, text form: one entry per line, fields separated by tabs:
;   detection id, type code (1 virus, 2 worm, 3 trojan, 4 joke, 5 dialer, 6 hacking tool,
;   7 spyware), threat name, a second text searched together with the name.
; Lines starting with ';' are comments. Shipped with the product; updates replace it.
ORVSIG	1
1005	3	Trj/Kazimir.E	Abre una puerta trasera
1038	5	Dialer/Kazimir.B	Marca números de tarificación especial
1046	4	Joke/Bredolan.B	Broma inofensiva que simula daños
1084	5	Dialer/Bredolan.A	Marca números de tarificación especial
1110	6	HackTool/Bredolan.A	Herramienta de ataque remoto
1113	7	Spyware/Bredolan.E	Recoge datos de navegación
1132	1	W32/Sarvex.D	Infecta ejecutables
1144	5	Dialer/Sarvex.A	Marca números de tarificación especial
1157	6	HackTool/Sarvex.C	Herramienta de ataque remoto
1194	1	W32/Tolmiq.A	Infecta ejecutables
1226	2	W32/Tolmiq.F	Se propaga por correo y redes
1247	3	Trj/Tolmiq.D	Abre una puerta trasera
1277	4	Joke/Tolmiq.C	Broma inofensiva que simula daños
1293	6	HackTool/Tolmiq.A	Herramienta de ataque remoto
1327	7	Spyware/Tolmiq.D	Recoge datos de navegación
1356	1	W32/Ondrak.C	Infecta ejecutables
1361	2	W32/Ondrak.A	Se propaga por correo y redes
1372	3	Trj/Ondrak.C	Abre una puerta trasera
1375	5	Dialer/Ondrak.F	Marca números de tarificación especial
1396	7	Spyware/Ondrak.C	Recoge datos de navegación
1435	1	W32/Pelvoro.D	Infecta ejecutables
1465	2	W32/Pelvoro.A	Se propaga por correo y redes
1483	3	Trj/Pelvoro.D	Abre una puerta trasera
1488	4	Joke/Pelvoro.A	Broma inofensiva que simula daños
1508	5	Dialer/Pelvoro.F	Marca números de tarificación especial
1537	6	HackTool/Pelvoro.C	Herramienta de ataque remoto
1560	7	Spyware/Pelvoro.A	Recoge datos de navegación
1583	1	W32/Quenzy.B	Infecta ejecutables
1615	2	W32/Quenzy.A	Se propaga por correo y redes
1641	5	Dialer/Quenzy.D	Marca números de tarificación especial
1673	6	HackTool/Quenzy.A	Herramienta de ataque remoto
1700	5	Dialer/Ravmik.C	Marca números de tarificación especial
1725	6	HackTool/Ravmik.B	Herramienta de ataque remoto
1763	4	Joke/Sulbot.B	Broma inofensiva que simula daños
1772	2	W32/Tarnex.F	Se propaga por correo y redes
1812	3	Trj/Tarnex.F	Abre una puerta trasera
1816	4	Joke/Tarnex.D	Broma inofensiva que simula daños
1852	5	Dialer/Tarnex.D	Marca números de tarificación especial
1878	1	W32/Umbrak.A	Infecta ejecutables
1907	3	Trj/Umbrak.B	Abre una puerta trasera
1914	5	Dialer/Umbrak.A	Marca números de tarificación especial
1949	6	HackTool/Umbrak.A	Herramienta de ataque remoto
1989	7	Spyware/Umbrak.A	Recoge datos de navegación
2012	4	Joke/Velloc.E	Broma inofensiva que simula daños
2042	7	Spyware/Velloc.D	Recoge datos de navegación
2048	1	W32/Wyndra.B	Infecta ejecutables
2059	5	Dialer/Wyndra.E	Marca números de tarificación especial
2093	7	Spyware/Wyndra.C	Recoge datos de navegación
2095	2	W32/Xaroth.E	Se propaga por correo y redes
2101	4	Joke/Xaroth.F	Broma inofensiva que simula daños
2135	5	Dialer/Xaroth.C	Marca números de tarificación especial
2158	6	HackTool/Xaroth.B	Herramienta de ataque remoto
2191	7	Spyware/Xaroth.C	Recoge datos de navegación
2231	1	W32/Yelmin.B	Infecta ejecutables
2257	2	W32/Yelmin.F	Se propaga por correo y redes
2270	3	Trj/Yelmin.E	Abre una puerta trasera
2272	4	Joke/Yelmin.A	Broma inofensiva que simula daños
2303	5	Dialer/Yelmin.C	Marca números de tarificación especial
2326	7	Spyware/Yelmin.D	Recoge datos de navegación
2349	1	W32/Zoltrak.C	Infecta ejecutables
2371	4	Joke/Zoltrak.B	Broma inofensiva que simula daños
2411	5	Dialer/Zoltrak.A	Marca números de tarificación especial
2434	6	HackTool/Zoltrak.F	Herramienta de ataque remoto
2459	1	W32/Amdex.F	Infecta ejecutables
2490	2	W32/Amdex.B	Se propaga por correo y redes
2496	4	Joke/Amdex.F	Broma inofensiva que simula daños
2507	7	Spyware/Amdex.B	Recoge datos de navegación
2509	1	W32/Borsu.B	Infecta ejecutables
2539	2	W32/Borsu.F	Se propaga por correo y redes
2570	4	Joke/Borsu.F	Broma inofensiva que simula daños
2580	5	Dialer/Borsu.E	Marca números de tarificación especial
2582	6	HackTool/Borsu.A	Herramienta de ataque remoto
2589	7	Spyware/Borsu.E	Recoge datos de navegación
2598	1	W32/Cravil.D	Infecta ejecutables
2611	2	W32/Cravil.B	Se propaga por correo y redes
2649	5	Dialer/Cravil.C	Marca números de tarificación especial
2672	2	W32/Dunmor.D	Se propaga por correo y redes
2706	3	Trj/Dunmor.D	Abre una puerta trasera
2739	4	Joke/Dunmor.B	Broma inofensiva que simula daños
2773	5	Dialer/Dunmor.E	Marca números de tarificación especial
2785	3	Trj/Elvask.B	Abre una puerta trasera
2793	4	Joke/Elvask.E	Broma inofensiva que simula daños
2827	6	HackTool/Elvask.E	Herramienta de ataque remoto
2834	7	Spyware/Elvask.E	Recoge datos de navegación
2836	5	Dialer/Frizo.A	Marca números de tarificación especial
2869	7	Spyware/Frizo.E	Recoge datos de navegación
2887	1	W32/Gorlax.D	Infecta ejecutables
2918	2	W32/Gorlax.E	Se propaga por correo y redes
2952	3	Trj/Gorlax.C	Abre una puerta trasera
2965	4	Joke/Gorlax.D	Broma inofensiva que simula daños
2973	4	Joke/Hemvy.B	Broma inofensiva que simula daños
2997	5	Dialer/Hemvy.B	Marca números de tarificación especial
3004	1	W32/Istrak.D	Infecta ejecutables
3015	2	W32/Istrak.F	Se propaga por correo y redes
3026	3	Trj/Istrak.F	Abre una puerta trasera
3048	5	Dialer/Istrak.D	Marca números de tarificación especial
3050	1	W32/Jovel.C	Infecta ejecutables
3079	2	W32/Jovel.F	Se propaga por correo y redes
3112	5	Dialer/Jovel.A	Marca números de tarificación especial
3127	7	Spyware/Jovel.A	Recoge datos de navegación
3139	3	Trj/Korvan.C	Abre una puerta trasera
3167	4	Joke/Korvan.F	Broma inofensiva que simula daños
3184	5	Dialer/Korvan.D	Marca números de tarificación especial
3221	7	Spyware/Korvan.D	Recoge datos de navegación
3227	1	W32/Lumix.C	Infecta ejecutables
3255	3	Trj/Lumix.A	Abre una puerta trasera
3270	1	W32/Mordax.A	Infecta ejecutables
3297	5	Dialer/Mordax.C	Marca números de tarificación especial
3300	6	HackTool/Mordax.E	Herramienta de ataque remoto
3308	7	Spyware/Mordax.B	Recoge datos de navegación
3328	3	Trj/Nebrik.E	Abre una puerta trasera
3347	4	Joke/Nebrik.D	Broma inofensiva que simula daños
3359	5	Dialer/Nebrik.C	Marca números de tarificación especial
