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
1728	1	W32/Wenrikurtri.AC	Infecta ejecutables
1767	2	W32/Wenrikurtri.X	Se propaga por correo y redes
1773	2	W32/Rourthalu.AB	Se propaga por correo y redes
1790	6	HackTool/Rourthalu.D	Generador de claves
1809	1	W32/Rourthalu.E	Infecta el sector de arranque
1826	7	Spyware/Rourthalu.T	Recoge datos de navegación
1835	1	W32/Rourthalu.U	Infecta ejecutables
1867	7	Spyware/Sardomakmak.AB	Muestra publicidad no deseada
1880	6	HackTool/Sardomakmak.O	Explorador de puertos
1902	2	W32/Pelnester.W	Se copia en unidades extraíbles
1919	3	Trj/Pelnester.AC	Abre una puerta trasera
1924	3	Trj/Pelnester.AA	Abre una puerta trasera
1958	5	Dialer/Pelnester.I	Marca números de tarificación especial
1969	2	W32/Pelnester.V	Gusano de mensajería instantánea
2002	5	Dialer/Sulbalob.P	Cambia la conexión telefónica
2029	5	Dialer/Sulbalob.A	Marca números de tarificación especial
2030	4	Joke/Sulbalob.Y	Mueve el puntero del ratón
2063	4	Joke/Sulbalob.D	Abre y cierra la bandeja del CD
2077	5	Dialer/Sulbalob.U	Marca números de tarificación especial
2079	6	HackTool/Sulbalob.D	Generador de claves
2111	1	W32/Xatol.C	Infecta el sector de arranque
2147	2	W32/Xatol.Y	Se copia en unidades extraíbles
2185	3	Trj/Xatol.U	Abre una puerta trasera
2202	5	Dialer/Fensarnes.P	Marca números de tarificación especial
2207	2	W32/Fengal.S	Se propaga por correo y redes
2218	7	Spyware/Fengal.Y	Muestra publicidad no deseada
2239	1	W32/Fengal.P	Infecta el sector de arranque
2260	5	Dialer/Fengal.H	Cambia la conexión telefónica
2280	7	Spyware/Fenro.R	Muestra publicidad no deseada
2288	1	W32/Nespeloblu.Y	Virus de macro de documentos
2304	7	Spyware/Nespeloblu.Z	Muestra publicidad no deseada
2333	3	Trj/Nespeloblu.L	Roba contraseñas bancarias
2352	6	HackTool/Nespeloblu.Q	Herramienta de ataque remoto
2389	3	Trj/Nespeloblu.F	Roba contraseñas bancarias
2421	6	HackTool/Miqfen.V	Explorador de puertos
2443	6	HackTool/Miqfen.D	Generador de claves
2472	3	Trj/Miqfen.R	Descarga otros programas maliciosos
2495	4	Joke/Miqfen.O	Mueve el puntero del ratón
2501	2	W32/Tolka.R	Gusano de mensajería instantánea
2532	2	W32/Tolka.AD	Gusano de mensajería instantánea
2542	4	Joke/Tolka.X	Abre y cierra la bandeja del CD
2578	3	Trj/Tolka.M	Roba contraseñas bancarias
2589	1	W32/Tolka.F	Virus de macro de documentos
2618	5	Dialer/Nozotolmir.Y	Marca números de tarificación especial
2658	3	Trj/Nozotolmir.X	Descarga otros programas maliciosos
2667	6	HackTool/Nozotolmir.J	Generador de claves
2689	4	Joke/Nozotolmir.G	Mueve el puntero del ratón
2714	4	Joke/Urfenneska.G	Abre y cierra la bandeja del CD
2743	5	Dialer/Urfenneska.C	Marca números de tarificación especial
2747	5	Dialer/Urfenneska.N	Marca números de tarificación especial
2753	6	HackTool/Urfenneska.AC	Generador de claves
2788	3	Trj/Rikurhanes.N	Abre una puerta trasera
2824	7	Spyware/Rikurhanes.AB	Muestra publicidad no deseada
2835	4	Joke/Rikurhanes.F	Broma inofensiva que simula daños
2843	7	Spyware/Rikurhanes.U	Registra las pulsaciones de teclado
2865	7	Spyware/Rikurhanes.U	Registra las pulsaciones de teclado
2898	3	Trj/Nogorno.R	Abre una puerta trasera
2917	5	Dialer/Nogorno.Y	Marca números de tarificación especial
2945	4	Joke/Nogorno.Y	Mueve el puntero del ratón
2976	2	W32/Nogorno.W	Gusano de mensajería instantánea
3014	7	Spyware/Makkelzi.W	Recoge datos de navegación
3041	4	Joke/Nesneswen.E	Mueve el puntero del ratón
3078	5	Dialer/Nesneswen.K	Marcador internacional
3086	1	W32/Gallubexfos.C	Virus de macro de documentos
3100	1	W32/Gallubexfos.A	Infecta el sector de arranque
3118	5	Dialer/Gallubexfos.E	Marca números de tarificación especial
3136	5	Dialer/Gallubexfos.AA	Cambia la conexión telefónica
3156	1	W32/Urvindritha.Q	Infecta ejecutables
3174	7	Spyware/Urvindritha.AD	Registra las pulsaciones de teclado
3185	6	HackTool/Urvindritha.A	Generador de claves
3195	4	Joke/Urvindritha.E	Broma inofensiva que simula daños
3206	7	Spyware/Urvindritha.M	Muestra publicidad no deseada
3232	4	Joke/Obsulfosdo.E	Broma inofensiva que simula daños
3254	3	Trj/Obsulfosdo.AB	Descarga otros programas maliciosos
3262	6	HackTool/Obsulfosdo.E	Herramienta de ataque remoto
3292	5	Dialer/Obsulfosdo.G	Marca números de tarificación especial
3306	3	Trj/Obsulfosdo.Q	Abre una puerta trasera
3340	6	HackTool/Obsulfosdo.AA	Herramienta de ataque remoto
3359	3	Trj/Pessar.AD	Descarga otros programas maliciosos
3378	7	Spyware/Pessar.L	Recoge datos de navegación
3388	6	HackTool/Pessar.AA	Generador de claves
3413	7	Spyware/Pessar.AB	Muestra publicidad no deseada
3444	2	W32/Urpesdowen.P	Se copia en unidades extraíbles
3450	4	Joke/Urpesdowen.C	Broma inofensiva que simula daños
3490	1	W32/Urpesdowen.S	Infecta el sector de arranque
3496	4	Joke/Urpesdowen.J	Broma inofensiva que simula daños
3536	7	Spyware/Urpesdowen.B	Recoge datos de navegación
3538	4	Joke/Trirotha.J	Broma inofensiva que simula daños
3559	7	Spyware/Trirotha.B	Muestra publicidad no deseada
3587	3	Trj/Obkelnessar.V	Abre una puerta trasera
3614	7	Spyware/Obkelnessar.C	Registra las pulsaciones de teclado
3646	1	W32/Obkelnessar.V	Infecta ejecutables
3654	5	Dialer/Hagor.C	Marca números de tarificación especial
3690	6	HackTool/Hagor.P	Generador de claves
3716	6	HackTool/Hagor.Q	Generador de claves
3746	3	Trj/Hagor.Q	Roba contraseñas bancarias
3763	5	Dialer/Vextol.H	Cambia la conexión telefónica
3772	6	HackTool/Vextol.AB	Herramienta de ataque remoto
3800	5	Dialer/Vextol.K	Marca números de tarificación especial
3827	2	W32/Vextol.Y	Gusano de mensajería instantánea
3846	1	W32/Obha.AC	Infecta el sector de arranque
3863	6	HackTool/Obha.C	Herramienta de ataque remoto
3903	2	W32/Obha.B	Se propaga por correo y redes
3908	1	W32/Obha.B	Infecta ejecutables
3915	1	W32/Obha.H	Virus de macro de documentos
3921	2	W32/Thaobdolim.O	Gusano de mensajería instantánea
3943	2	W32/Thaobdolim.U	Gusano de mensajería instantánea
3970	7	Spyware/Thaobdolim.K	Muestra publicidad no deseada
3978	1	W32/Makmir.O	Infecta el sector de arranque
3981	5	Dialer/Makmir.Q	Cambia la conexión telefónica
3992	4	Joke/Makmir.V	Broma inofensiva que simula daños
4000	1	W32/Makmir.Q	Infecta ejecutables
4040	1	W32/Vexbex.H	Infecta ejecutables
4043	5	Dialer/Vexbex.R	Marcador internacional
4083	5	Dialer/Vexbex.C	Cambia la conexión telefónica
4113	7	Spyware/Sulnoha.R	Registra las pulsaciones de teclado
4119	2	W32/Sulnoha.Q	Gusano de mensajería instantánea
4144	4	Joke/Sulnoha.Q	Mueve el puntero del ratón
4148	1	W32/Sulnoha.K	Infecta ejecutables
4187	6	HackTool/Sulnoha.I	Generador de claves
4211	4	Joke/Vexxalimlan.AA	Mueve el puntero del ratón
4243	1	W32/Vexxalimlan.AB	Infecta ejecutables
4244	6	HackTool/Zobex.L	Explorador de puertos
4252	3	Trj/Zobex.M	Abre una puerta trasera
4284	6	HackTool/Zobex.C	Generador de claves
4295	4	Joke/Zobex.AC	Broma inofensiva que simula daños
4330	3	Trj/Zobex.C	Roba contraseñas bancarias
4331	7	Spyware/Zobex.A	Registra las pulsaciones de teclado
4352	1	W32/Lanfennesmiq.P	Infecta el sector de arranque
4366	4	Joke/Lanfennesmiq.Y	Broma inofensiva que simula daños
4401	1	W32/Mirdatha.A	Infecta ejecutables
4419	3	Trj/Daluhavo.AB	Roba contraseñas bancarias
4427	1	W32/Quazo.O	Infecta ejecutables
4456	5	Dialer/Quazo.W	Marcador internacional
4467	2	W32/Quazo.D	Gusano de mensajería instantánea
4500	7	Spyware/Quazo.AA	Registra las pulsaciones de teclado
4508	2	W32/Quazo.V	Se propaga por correo y redes
4511	6	HackTool/Quazo.U	Herramienta de ataque remoto
4539	1	W32/Hagor.E	Infecta ejecutables
4554	1	W32/Hagor.U	Infecta el sector de arranque
4578	2	W32/Hagor.J	Gusano de mensajería instantánea
4579	2	W32/Hagor.X	Gusano de mensajería instantánea
4617	5	Dialer/Hagor.N	Marcador internacional
4653	4	Joke/Rodribalzo.G	Abre y cierra la bandeja del CD
4690	3	Trj/Rodribalzo.AB	Descarga otros programas maliciosos
4722	5	Dialer/Rodribalzo.S	Marca números de tarificación especial
4757	3	Trj/Rodribalzo.Y	Abre una puerta trasera
4788	3	Trj/Thabex.R	Abre una puerta trasera
4821	1	W32/Thabex.AC	Infecta ejecutables
4841	2	W32/Thabex.V	Se propaga por correo y redes
4870	5	Dialer/Thabex.O	Cambia la conexión telefónica
4885	5	Dialer/Thabex.AB	Marcador internacional
4902	5	Dialer/Thabex.P	Cambia la conexión telefónica
4922	5	Dialer/Thamirlan.C	Cambia la conexión telefónica
4934	4	Joke/Thamirlan.E	Mueve el puntero del ratón
4960	3	Trj/Thamirlan.C	Roba contraseñas bancarias
4981	2	W32/Thamirlan.E	Gusano de mensajería instantánea
5019	4	Joke/Thamirlan.G	Abre y cierra la bandeja del CD
5059	5	Dialer/Thamirlan.AC	Marca números de tarificación especial
5073	5	Dialer/Nestre.M	Marcador internacional
5113	3	Trj/Nestre.S	Abre una puerta trasera
5153	3	Trj/Nestre.P	Roba contraseñas bancarias
5171	3	Trj/Nestre.P	Abre una puerta trasera
5200	7	Spyware/Nestre.O	Muestra publicidad no deseada
5228	7	Spyware/Nestre.G	Registra las pulsaciones de teclado
5267	3	Trj/Trikalim.W	Roba contraseñas bancarias
5281	1	W32/Trikalim.N	Infecta el sector de arranque
5296	7	Spyware/Fendrakfoson.W	Registra las pulsaciones de teclado
5321	5	Dialer/Fendrakfoson.Z	Marcador internacional
5355	5	Dialer/Fendrakfoson.T	Cambia la conexión telefónica
5393	4	Joke/Fendrakfoson.R	Broma inofensiva que simula daños
5400	1	W32/Fendrakfoson.I	Virus de macro de documentos
5418	1	W32/Drakoblu.F	Infecta ejecutables
5457	3	Trj/Drakoblu.I	Roba contraseñas bancarias
5464	1	W32/Drakoblu.N	Infecta el sector de arranque
5476	1	W32/Drakoblu.G	Virus de macro de documentos
5504	6	HackTool/Drakoblu.T	Herramienta de ataque remoto
5543	1	W32/Drakoblu.AB	Infecta el sector de arranque
5576	1	W32/Sarbalvinzi.Y	Virus de macro de documentos
5615	2	W32/Sarbalvinzi.X	Gusano de mensajería instantánea
5634	1	W32/Sarbalvinzi.I	Virus de macro de documentos
5648	7	Spyware/Sarbalvinzi.S	Recoge datos de navegación
5659	5	Dialer/Sarbalvinzi.V	Cambia la conexión telefónica
5670	1	W32/Bregormiq.U	Infecta el sector de arranque
5692	4	Joke/Bregormiq.T	Abre y cierra la bandeja del CD
5729	2	W32/Kadribex.S	Gusano de mensajería instantánea
5741	5	Dialer/Kadribex.AB	Marcador internacional
5777	7	Spyware/Kadribex.U	Recoge datos de navegación
5813	7	Spyware/Kadribex.E	Muestra publicidad no deseada
5833	1	W32/Kadribex.A	Infecta el sector de arranque
5851	5	Dialer/Kadribex.AC	Marcador internacional
5891	2	W32/Sultolrik.O	Se propaga por correo y redes
5895	4	Joke/Sultolrik.AC	Mueve el puntero del ratón
5910	7	Spyware/Sultolrik.W	Muestra publicidad no deseada
5936	4	Joke/Sultolrik.Y	Abre y cierra la bandeja del CD
5968	6	HackTool/Tresartervin.T	Explorador de puertos
6000	1	W32/Tresartervin.R	Infecta ejecutables
6009	1	W32/Tresartervin.B	Infecta ejecutables
6011	6	HackTool/Tresartervin.AD	Generador de claves
6046	7	Spyware/Peszi.A	Registra las pulsaciones de teclado
6061	3	Trj/Peszi.R	Abre una puerta trasera
6076	7	Spyware/Peszi.K	Recoge datos de navegación
6088	1	W32/Peszi.AA	Infecta el sector de arranque
6111	3	Trj/Peszi.U	Roba contraseñas bancarias
6119	5	Dialer/Zovexnes.H	Marca números de tarificación especial
6129	4	Joke/Zovexnes.T	Broma inofensiva que simula daños
6165	1	W32/Zovexnes.X	Infecta ejecutables
6198	2	W32/Zovexnes.N	Se propaga por correo y redes
6228	2	W32/Zovexnes.F	Se propaga por correo y redes
6232	2	W32/Zovexnes.I	Se propaga por correo y redes
6266	3	Trj/Obtolmakbre.U	Descarga otros programas maliciosos
6281	6	HackTool/Obtolmakbre.E	Generador de claves
6290	7	Spyware/Obtolmakbre.AA	Muestra publicidad no deseada
6305	2	W32/Nodrak.I	Gusano de mensajería instantánea
6334	4	Joke/Rikob.W	Mueve el puntero del ratón
6370	4	Joke/Rikob.R	Broma inofensiva que simula daños
6407	4	Joke/Rikob.Y	Abre y cierra la bandeja del CD
6412	3	Trj/Rikob.M	Abre una puerta trasera
6417	7	Spyware/Rikob.AB	Muestra publicidad no deseada
6456	5	Dialer/Urlu.K	Marca números de tarificación especial
6495	4	Joke/Urlu.E	Mueve el puntero del ratón
6506	2	W32/Kelsulro.D	Se propaga por correo y redes
6535	3	Trj/Mirtritremyr.I	Descarga otros programas maliciosos
6567	1	W32/Mirtritremyr.I	Virus de macro de documentos
6604	5	Dialer/Mirtritremyr.C	Cambia la conexión telefónica
6639	5	Dialer/Mirtritremyr.V	Marcador internacional
6674	7	Spyware/Balziur.K	Muestra publicidad no deseada
6712	6	HackTool/Balziur.G	Explorador de puertos
6739	4	Joke/Balziur.E	Broma inofensiva que simula daños
6757	7	Spyware/Balziur.W	Muestra publicidad no deseada
6796	3	Trj/Baltrikel.T	Descarga otros programas maliciosos
6831	4	Joke/Baltrikel.AA	Mueve el puntero del ratón
6859	6	HackTool/Baltrikel.AA	Herramienta de ataque remoto
6868	4	Joke/Roobdo.I	Mueve el puntero del ratón
6886	1	W32/Nowenkatha.B	Infecta ejecutables
6919	5	Dialer/Noda.AC	Cambia la conexión telefónica
6953	3	Trj/Ballannobex.N	Descarga otros programas maliciosos
6988	6	HackTool/Ballannobex.J	Generador de claves
7007	3	Trj/Wensul.AC	Roba contraseñas bancarias
7009	7	Spyware/Wensul.U	Registra las pulsaciones de teclado
7020	7	Spyware/Galzo.F	Registra las pulsaciones de teclado
7051	6	HackTool/Vobalvex.O	Generador de claves
7059	1	W32/Vobalvex.U	Virus de macro de documentos
7088	5	Dialer/Vobalvex.AA	Marcador internacional
7097	7	Spyware/Gorkatolro.O	Recoge datos de navegación
7126	7	Spyware/Gorkatolro.G	Recoge datos de navegación
7160	2	W32/Gorkatolro.AC	Se propaga por correo y redes
7174	7	Spyware/Onnolu.U	Registra las pulsaciones de teclado
7175	3	Trj/Onnolu.AA	Roba contraseñas bancarias
7186	4	Joke/Onnolu.L	Abre y cierra la bandeja del CD
7203	3	Trj/Onnolu.M	Descarga otros programas maliciosos
7220	1	W32/Onnolu.E	Infecta el sector de arranque
7223	7	Spyware/Quatre.N	Registra las pulsaciones de teclado
7242	3	Trj/Quatre.AB	Abre una puerta trasera
7245	3	Trj/Quatre.K	Roba contraseñas bancarias
7268	1	W32/Quatre.V	Infecta ejecutables
7303	7	Spyware/Quatre.AA	Recoge datos de navegación
7342	1	W32/Sulvinur.F	Infecta ejecutables
7353	1	W32/Obsulbal.AC	Infecta el sector de arranque
7362	2	W32/Obsulbal.J	Se propaga por correo y redes
7368	5	Dialer/Obsulbal.Q	Marcador internacional
7400	7	Spyware/Obsulbal.Z	Muestra publicidad no deseada
7422	2	W32/Obsulbal.N	Se propaga por correo y redes
7457	7	Spyware/Quavintri.U	Muestra publicidad no deseada
7492	3	Trj/Quavintri.V	Roba contraseñas bancarias
7527	3	Trj/Quavintri.I	Roba contraseñas bancarias
7531	4	Joke/Quavintri.W	Broma inofensiva que simula daños
7547	1	W32/Quavintri.W	Infecta el sector de arranque
7580	6	HackTool/Quavintri.F	Herramienta de ataque remoto
7589	7	Spyware/Mirter.V	Recoge datos de navegación
7609	5	Dialer/Mirter.C	Marcador internacional
7616	6	HackTool/Mirter.M	Explorador de puertos
7641	2	W32/Mirter.J	Se copia en unidades extraíbles
7664	7	Spyware/Mirter.R	Recoge datos de navegación
7674	5	Dialer/Mirter.M	Cambia la conexión telefónica
7707	7	Spyware/Fenmiqmirha.M	Recoge datos de navegación
7729	3	Trj/Fenmiqmirha.W	Abre una puerta trasera
7753	5	Dialer/Fenmiqmirha.C	Marcador internacional
7762	1	W32/Fenmiqmirha.R	Infecta ejecutables
7773	1	W32/Kelballu.B	Infecta el sector de arranque
7774	1	W32/Kelballu.AC	Infecta el sector de arranque
7806	1	W32/Mirsarpesvex.V	Infecta el sector de arranque
7843	4	Joke/Mirsarpesvex.B	Abre y cierra la bandeja del CD
7871	7	Spyware/Mirtremyr.E	Recoge datos de navegación
7898	5	Dialer/Mirtremyr.C	Marcador internacional
7902	1	W32/Mirtremyr.L	Infecta el sector de arranque
7941	1	W32/Mirtremyr.X	Infecta el sector de arranque
7972	7	Spyware/Mirtremyr.F	Recoge datos de navegación
8012	4	Joke/Mirtremyr.Y	Mueve el puntero del ratón
8022	5	Dialer/Obpesqua.O	Cambia la conexión telefónica
8044	6	HackTool/Obpesqua.W	Generador de claves
8060	4	Joke/Obpesqua.E	Mueve el puntero del ratón
8070	3	Trj/Zogorurlu.R	Abre una puerta trasera
8086	4	Joke/Fenlimda.X	Abre y cierra la bandeja del CD
8101	1	W32/Wenvobre.T	Virus de macro de documentos
8112	4	Joke/Wenvobre.B	Abre y cierra la bandeja del CD
8151	6	HackTool/Wenvobre.N	Explorador de puertos
8174	7	Spyware/Wenvobre.F	Recoge datos de navegación
8198	4	Joke/Wenvobre.S	Mueve el puntero del ratón
8234	2	W32/Sulvodrak.S	Se copia en unidades extraíbles
8253	5	Dialer/Sulvodrak.E	Cambia la conexión telefónica
8261	7	Spyware/Terxazoter.P	Registra las pulsaciones de teclado
8268	4	Joke/Terxazoter.W	Broma inofensiva que simula daños
8274	1	W32/Galdrimakno.E	Infecta ejecutables
8312	4	Joke/Galdrimakno.Z	Mueve el puntero del ratón
8333	3	Trj/Galdrimakno.E	Abre una puerta trasera
8364	5	Dialer/Galdrimakno.O	Cambia la conexión telefónica
8398	3	Trj/Miqtrerikwen.I	Descarga otros programas maliciosos
8428	6	HackTool/Miqtrerikwen.W	Generador de claves
8462	5	Dialer/Miqtrerikwen.I	Marcador internacional
8491	6	HackTool/Miqtrerikwen.D	Explorador de puertos
8524	6	HackTool/Miqtrerikwen.N	Herramienta de ataque remoto
8543	5	Dialer/Drinesmaktri.F	Marca números de tarificación especial
8570	4	Joke/Drinesmaktri.AA	Abre y cierra la bandeja del CD
8594	5	Dialer/Drinesmaktri.Z	Cambia la conexión telefónica
8605	4	Joke/Dripelter.C	Mueve el puntero del ratón
8606	2	W32/Kelgor.E	Se copia en unidades extraíbles
8619	4	Joke/Hariklugal.A	Broma inofensiva que simula daños
8654	3	Trj/Hariklugal.Q	Roba contraseñas bancarias
8658	4	Joke/Hariklugal.T	Mueve el puntero del ratón
8675	1	W32/Hariklugal.Z	Infecta el sector de arranque
8690	2	W32/Roonzi.F	Se propaga por correo y redes
8696	6	HackTool/Roonzi.D	Explorador de puertos
8709	4	Joke/Roonzi.T	Abre y cierra la bandeja del CD
8719	4	Joke/Roonzi.AB	Mueve el puntero del ratón
8728	1	W32/Roonzi.B	Infecta el sector de arranque
8759	3	Trj/Triur.AA	Roba contraseñas bancarias
8797	3	Trj/Triur.AA	Descarga otros programas maliciosos
8817	2	W32/Triur.I	Gusano de mensajería instantánea
8835	5	Dialer/Triur.L	Cambia la conexión telefónica
8869	2	W32/Kagalpelfen.E	Gusano de mensajería instantánea
8875	4	Joke/Myrdraktri.D	Abre y cierra la bandeja del CD
8891	2	W32/Limzobal.K	Se propaga por correo y redes
8902	3	Trj/Limzobal.J	Roba contraseñas bancarias
8919	6	HackTool/Limzobal.Q	Explorador de puertos
8957	2	W32/Limzobal.AD	Gusano de mensajería instantánea
8994	1	W32/Thaurro.W	Infecta ejecutables
9009	2	W32/Bexgal.L	Gusano de mensajería instantánea
9013	2	W32/Bexgal.K	Gusano de mensajería instantánea
9053	2	W32/Bexgal.AB	Gusano de mensajería instantánea
9075	6	HackTool/Bexgal.X	Herramienta de ataque remoto
9114	1	W32/Bexgal.K	Infecta ejecutables
9130	2	W32/Bexgal.T	Se copia en unidades extraíbles
9146	3	Trj/Tolonno.F	Roba contraseñas bancarias
9177	7	Spyware/Tolonno.Q	Recoge datos de navegación
9211	3	Trj/Tolonno.L	Roba contraseñas bancarias
9212	3	Trj/Tolonno.R	Abre una puerta trasera
9216	7	Spyware/Miqwen.M	Recoge datos de navegación
9240	2	W32/Miqwen.B	Se propaga por correo y redes
9267	1	W32/Miqwen.H	Infecta el sector de arranque
9269	3	Trj/Galmyrbal.V	Abre una puerta trasera
9288	4	Joke/Galmyrbal.K	Broma inofensiva que simula daños
9309	5	Dialer/Thabexlimtri.AD	Marca números de tarificación especial
9340	4	Joke/Thabexlimtri.B	Abre y cierra la bandeja del CD
9342	7	Spyware/Thabexlimtri.O	Muestra publicidad no deseada
9375	2	W32/Thabexlimtri.N	Se propaga por correo y redes
9414	5	Dialer/Thabexlimtri.AD	Marcador internacional
9438	4	Joke/Vobex.J	Abre y cierra la bandeja del CD
9470	4	Joke/Vobex.Q	Broma inofensiva que simula daños
9471	3	Trj/Vobex.D	Roba contraseñas bancarias
9483	1	W32/Vobex.A	Infecta el sector de arranque
9487	1	W32/Vobex.V	Virus de macro de documentos
9505	6	HackTool/Daro.O	Generador de claves
9526	5	Dialer/Luter.N	Cambia la conexión telefónica
9553	1	W32/Luter.Q	Infecta el sector de arranque
9587	7	w32/tRIFENHADRI.aa	Recoge datos de navegación
9610	3	Trj/Luter.V	Roba contraseñas bancarias
9642	5	Dialer/Wenquasulsar.S	Marcador internacional
9670	4	Joke/Wenquasulsar.E	Abre y cierra la bandeja del CD
9702	6	HackTool/Onvin.T	Generador de claves
9742	2	W32/Onvin.V	Se propaga por correo y redes
9781	5	Dialer/Onvin.D	Cambia la conexión telefónica
9809	3	Trj/Onvin.Y	Roba contraseñas bancarias
9828	6	HackTool/Onvin.L	Herramienta de ataque remoto
9850	1	W32/Tolmaknesgor.D	Virus de macro de documentos
9852	5	Dialer/Tolmaknesgor.N	Marcador internacional
9858	2	W32/Tolmaknesgor.O	Se copia en unidades extraíbles
9862	5	Dialer/Gorgal.C	Marcador internacional
9902	6	HackTool/Gorgal.W	Explorador de puertos
9911	6	HackTool/Gorgal.B	Explorador de puertos
9943	1	W32/Gorgal.I	Infecta ejecutables
9971	1	W32/Gorgal.AC	Infecta ejecutables
9989	1	W32/Mirvinsulnes.S	Infecta el sector de arranque
10020	4	Joke/Mirvinsulnes.N	Abre y cierra la bandeja del CD
10030	2	W32/Mirvinsulnes.F	Se propaga por correo y redes
10052	6	HackTool/Urdapel.T	Generador de claves
10079	6	HackTool/Urdapel.P	Generador de claves
10098	5	Dialer/Urdapel.A	Cambia la conexión telefónica
10112	6	HackTool/Urdapel.I	Herramienta de ataque remoto
10140	5	Dialer/Urdapel.A	Cambia la conexión telefónica
10154	4	Joke/Urdapel.Q	Broma inofensiva que simula daños
10190	5	Dialer/Lanonroha.P	Marcador internacional
10211	4	Joke/Lanonroha.AD	Abre y cierra la bandeja del CD
10227	2	W32/Lanonroha.D	Gusano de mensajería instantánea
10256	4	Joke/Miqpespelgor.C	Mueve el puntero del ratón
10259	4	Joke/Miqpespelgor.G	Mueve el puntero del ratón
10273	5	Dialer/Breda.M	Marca números de tarificación especial
10296	5	Dialer/Breda.C	Cambia la conexión telefónica
10329	7	Spyware/Breda.Y	Registra las pulsaciones de teclado
10347	5	Dialer/Breda.T	Marcador internacional
10363	1	W32/Gornoha.C	Infecta el sector de arranque
10365	5	Dialer/Gornoha.O	Cambia la conexión telefónica
10388	7	Spyware/Gornoha.AA	Recoge datos de navegación
10405	1	W32/Gornoha.R	Infecta ejecutables
10418	6	HackTool/Gornoha.AD	Herramienta de ataque remoto
10441	3	Trj/Trimiq.O	Descarga otros programas maliciosos
10454	6	HackTool/Trimiq.P	Explorador de puertos
10486	7	Spyware/Trimiq.S	Muestra publicidad no deseada
10502	1	W32/Kelquavo.F	Virus de macro de documentos
10535	1	W32/Wendagal.AC	Infecta el sector de arranque
10542	7	Spyware/Wendagal.J	Muestra publicidad no deseada
10563	2	W32/Wendagal.R	Se copia en unidades extraíbles
10587	3	Trj/Wendagal.T	Abre una puerta trasera
10621	4	Joke/Rikdrimiqvex.U	Abre y cierra la bandeja del CD
10630	5	Dialer/Rikdrimiqvex.T	Marca números de tarificación especial
10636	1	W32/Rikdrimiqvex.A	Infecta el sector de arranque
10652	4	Joke/Rikdrimiqvex.P	Abre y cierra la bandeja del CD
10684	7	Spyware/Rikdrimiqvex.O	Recoge datos de navegación
10720	1	W32/Rikdrimiqvex.B	Infecta ejecutables
10737	7	Spyware/Mirnoon.R	Recoge datos de navegación
10765	1	W32/Mirnoon.L	Infecta el sector de arranque
10805	7	Spyware/Ondrakzo.Q	Registra las pulsaciones de teclado
10837	1	W32/Nesnokelxa.C	Infecta el sector de arranque
10841	2	W32/Nesnokelxa.M	Se copia en unidades extraíbles
10868	4	Joke/Nesnokelxa.G	Mueve el puntero del ratón
10886	3	Trj/Tretri.P	Roba contraseñas bancarias
10896	1	W32/Tretri.K	Infecta ejecutables
10910	1	W32/Tretri.C	Infecta el sector de arranque
10916	2	W32/Tretri.E	Se propaga por correo y redes
10931	5	Dialer/Tridadotre.S	Cambia la conexión telefónica
10946	5	Dialer/Kazosulob.R	Cambia la conexión telefónica
10969	7	Spyware/Kazosulob.B	Recoge datos de navegación
11004	2	W32/Kazosulob.Q	Se propaga por correo y redes
11015	3	Trj/Mirmir.E	Abre una puerta trasera
11048	1	W32/Mirmir.V	Infecta el sector de arranque
11055	6	HackTool/Mirmir.S	Explorador de puertos
11082	7	Spyware/Mirmir.E	Recoge datos de navegación
11099	6	HackTool/Mirmir.F	Herramienta de ataque remoto
11121	5	Dialer/Mirmir.Q	Cambia la conexión telefónica
11124	2	W32/Wendriwen.A	Gusano de mensajería instantánea
11156	1	W32/Wendriwen.G	Virus de macro de documentos
11175	3	Trj/Galwenzo.A	Abre una puerta trasera
11192	1	W32/Galwenzo.C	Virus de macro de documentos
11228	3	Trj/Galwenzo.E	Roba contraseñas bancarias
11260	4	Joke/Galwenzo.L	Broma inofensiva que simula daños
11271	7	Spyware/Galwenzo.D	Recoge datos de navegación
11283	7	Spyware/Galwenzo.N	Recoge datos de navegación
11303	5	Dialer/Makquatergal.AA	Cambia la conexión telefónica
11322	2	W32/Makquatergal.R	Se copia en unidades extraíbles
11326	5	Dialer/Makquatergal.P	Cambia la conexión telefónica
11360	1	W32/Makquatergal.Q	Infecta el sector de arranque
11390	4	Joke/Makquatergal.J	Abre y cierra la bandeja del CD
11398	2	W32/Makquatergal.X	Gusano de mensajería instantánea
11424	6	HackTool/Sargor.K	Generador de claves
11427	4	Joke/Sargor.L	Broma inofensiva que simula daños
11449	4	Joke/Landopesvin.G	Abre y cierra la bandeja del CD
11470	4	Joke/Landopesvin.A	Broma inofensiva que simula daños
11483	6	HackTool/Landopesvin.M	Herramienta de ataque remoto
11495	1	W32/Landopesvin.Q	Infecta el sector de arranque
11503	5	Dialer/Bredrisulxa.AC	Marcador internacional
11509	2	W32/Bredrisulxa.L	Se propaga por correo y redes
11544	2	W32/Bredrisulxa.C	Se copia en unidades extraíbles
11560	4	Joke/Bredrisulxa.I	Abre y cierra la bandeja del CD
11595	4	Joke/Bredrisulxa.V	Abre y cierra la bandeja del CD
11609	5	Dialer/Triur.D	Marca números de tarificación especial
11623	7	Spyware/Triur.M	Registra las pulsaciones de teclado
11659	6	HackTool/Triur.C	Generador de claves
11668	4	Joke/Nesnomiq.AD	Broma inofensiva que simula daños
11673	6	HackTool/Nesnomiq.AA	Herramienta de ataque remoto
11694	5	Dialer/Nesnomiq.V	Marcador internacional
11711	4	Joke/Nesnomiq.R	Mueve el puntero del ratón
11716	1	W32/Myrtrifosxa.J	Infecta el sector de arranque
11734	3	Trj/Myrtrifosxa.M	Abre una puerta trasera
11763	1	W32/Myrtrifosxa.S	Virus de macro de documentos
11790	2	W32/Bexvozo.V	Se propaga por correo y redes
11830	1	W32/Bexvozo.AB	Infecta el sector de arranque
11865	5	Dialer/Bexvozo.AA	Marcador internacional
11885	6	HackTool/Bexvozo.A	Explorador de puertos
11906	1	W32/Pesdritha.K	Infecta ejecutables
11931	3	Trj/Pesdritha.U	Descarga otros programas maliciosos
11963	7	Spyware/Pesdritha.H	Recoge datos de navegación
11990	7	Spyware/Kamiqxamak.L	Recoge datos de navegación
11991	3	Trj/Baldotol.J	Roba contraseñas bancarias
12012	5	Dialer/Myrbre.D	Marcador internacional
12016	2	W32/Galbal.A	Se propaga por correo y redes
12035	6	HackTool/Galbal.Y	Generador de claves
12051	3	Trj/Nonesgalda.I	Abre una puerta trasera
12091	2	W32/Nonesgalda.H	Se copia en unidades extraíbles
12129	6	HackTool/Nonesgalda.R	Explorador de puertos
12168	6	HackTool/Nonesgalda.M	Explorador de puertos
12172	1	W32/Bregal.U	Infecta ejecutables
12189	1	W32/Bexro.W	Infecta el sector de arranque
12220	1	W32/Wenkadri.Z	Infecta el sector de arranque
12244	5	Dialer/Wenkadri.A	Cambia la conexión telefónica
12254	1	W32/Wenkadri.R	Infecta ejecutables
12278	3	Trj/Wenkadri.A	Roba contraseñas bancarias
12286	4	Joke/Bexqualim.E	Abre y cierra la bandeja del CD
12319	4	Joke/Bexqualim.W	Broma inofensiva que simula daños
12353	3	Trj/Bexqualim.N	Roba contraseñas bancarias
12361	4	Joke/Bexqualim.L	Abre y cierra la bandeja del CD
12381	5	Dialer/Bexqualim.R	Cambia la conexión telefónica
12384	7	Spyware/Bexqualim.Z	Recoge datos de navegación
12413	1	W32/Trinesvexwen.N	Infecta el sector de arranque
12423	3	Trj/Trinesvexwen.C	Abre una puerta trasera
12455	4	Joke/Trinesvexwen.J	Broma inofensiva que simula daños
12480	4	Joke/Trinesvexwen.E	Abre y cierra la bandeja del CD
12506	6	HackTool/Trinesvexwen.W	Explorador de puertos
12530	5	Dialer/Tharolu.U	Marcador internacional
12532	7	Spyware/Tharolu.V	Registra las pulsaciones de teclado
12537	5	Dialer/Tharolu.H	Marca números de tarificación especial
12568	1	W32/Terpelsul.AD	Infecta ejecutables
12582	2	W32/Terpelsul.AD	Gusano de mensajería instantánea
12621	1	W32/Terpelsul.M	Infecta el sector de arranque
12641	3	Trj/Mirha.U	Abre una puerta trasera
12658	5	Dialer/Mirha.AD	Cambia la conexión telefónica
12666	7	Spyware/Wenlanbre.F	Recoge datos de navegación
12670	5	Dialer/Wenlanbre.Q	Cambia la conexión telefónica
12687	3	Trj/Wenlanbre.C	Descarga otros programas maliciosos
12704	5	Dialer/Wenlanbre.AD	Marca números de tarificación especial
12722	6	HackTool/Wenlanbre.AB	Herramienta de ataque remoto
12736	7	Spyware/Wenlanbre.O	Recoge datos de navegación
12744	3	Trj/Kelbremakha.B	Descarga otros programas maliciosos
12746	2	W32/Kelbremakha.AD	Se propaga por correo y redes
12766	7	Spyware/Kelbremakha.AB	Recoge datos de navegación
12803	6	HackTool/Kelbremakha.D	Herramienta de ataque remoto
12841	1	W32/Kelbremakha.R	Infecta el sector de arranque
12868	1	W32/Dasar.P	Infecta el sector de arranque
12869	6	HackTool/Dasar.T	Herramienta de ataque remoto
12889	5	Dialer/Dasar.A	Marca números de tarificación especial
12928	5	Dialer/Dasar.AD	Marca números de tarificación especial
12967	4	Joke/Dasar.K	Mueve el puntero del ratón
12987	1	W32/Miqnolandri.H	Infecta ejecutables
13017	5	Dialer/Miqnolandri.AB	Marcador internacional
13020	1	W32/Wenonrikter.Z	Virus de macro de documentos
13051	2	W32/Wenonrikter.A	Se propaga por correo y redes
13065	1	W32/Wenonrikter.J	Infecta el sector de arranque
13087	7	Spyware/Wenonrikter.I	Muestra publicidad no deseada
13113	5	Dialer/Wenonrikter.H	Cambia la conexión telefónica
13144	5	Dialer/Limmiq.Z	Cambia la conexión telefónica
13159	3	Trj/Limmiq.W	Roba contraseñas bancarias
13185	1	W32/Myrmiq.F	Virus de macro de documentos
13217	7	Spyware/Foszo.U	Muestra publicidad no deseada
13244	1	W32/Foszo.F	Virus de macro de documentos
13246	6	HackTool/Onvomiqha.AA	Explorador de puertos
13282	2	W32/Onvomiqha.P	Se propaga por correo y redes
13302	5	Dialer/Onvomiqha.AD	Marcador internacional
13324	5	Dialer/Nodoha.R	Marcador internacional
13353	7	Spyware/Nodoha.W	Recoge datos de navegación
13372	1	W32/Nodoha.AB	Infecta el sector de arranque
13390	3	Trj/Nodoha.P	Abre una puerta trasera
13391	3	Trj/Vexpes.H	Abre una puerta trasera
13428	4	Joke/Nesxa.AC	Abre y cierra la bandeja del CD
13457	5	Dialer/Nesxa.U	Marcador internacional
13466	1	W32/Obpestha.H	Infecta ejecutables
13491	5	Dialer/Obpestha.A	Cambia la conexión telefónica
13511	3	Trj/Obpestha.AD	Roba contraseñas bancarias
13542	7	Spyware/Obpestha.Q	Muestra publicidad no deseada
13546	6	HackTool/Obpestha.C	Herramienta de ataque remoto
13549	6	HackTool/Obpestha.R	Herramienta de ataque remoto
13586	5	Dialer/Mirobsullan.F	Cambia la conexión telefónica
13614	7	Spyware/Mirobsullan.B	Recoge datos de navegación
13621	4	Joke/Mirobsullan.AB	Abre y cierra la bandeja del CD
13640	1	W32/Mirobsullan.Q	Virus de macro de documentos
13679	1	W32/Mirobsullan.T	Infecta el sector de arranque
13718	5	Dialer/Thatrifenzi.G	Marca números de tarificación especial
13720	2	W32/Thatrifenzi.J	Se copia en unidades extraíbles
13756	4	Joke/Thatrifenzi.Q	Broma inofensiva que simula daños
13759	5	Dialer/Thatrifenzi.E	Marcador internacional
13773	4	Joke/Thatrifenzi.E	Abre y cierra la bandeja del CD
13782	4	Joke/Thatrifenzi.T	Abre y cierra la bandeja del CD
13794	2	W32/Wenhatresul.K	Gusano de mensajería instantánea
13831	7	Spyware/Wenhatresul.A	Registra las pulsaciones de teclado
13851	5	Dialer/Wenhatresul.D	Marcador internacional
13886	4	Joke/Wenhatresul.R	Broma inofensiva que simula daños
13918	5	Dialer/Obsulquabre.A	Marca números de tarificación especial
13928	1	W32/Obsulquabre.V	Infecta ejecutables
13942	3	Trj/Obsulquabre.W	Abre una puerta trasera
13960	1	W32/Obsulquabre.X	Virus de macro de documentos
13971	7	Spyware/Obsulquabre.B	Recoge datos de navegación
13986	5	Dialer/Obsulquabre.T	Cambia la conexión telefónica
14021	5	Dialer/Dritri.K	Marca números de tarificación especial
14034	7	Spyware/Dalimvexter.AB	Muestra publicidad no deseada
14070	1	W32/Dalimvexter.R	Infecta ejecutables
14077	5	Dialer/Dalimvexter.Y	Cambia la conexión telefónica
14094	7	Spyware/Dalimvexter.M	Muestra publicidad no deseada
14122	6	HackTool/Dalimvexter.U	Herramienta de ataque remoto
14149	6	HackTool/Dalimvexter.AB	Generador de claves
14188	1	W32/Tolda.T	Infecta el sector de arranque
14220	4	Joke/Tolda.F	Mueve el puntero del ratón
14257	6	HackTool/Tolda.AB	Herramienta de ataque remoto
14297	5	Dialer/Tolda.H	Marcador internacional
14304	5	Dialer/Tolda.D	Marca números de tarificación especial
14312	6	HackTool/Kelpeltrifos.K	Explorador de puertos
14344	4	Joke/Kelpeltrifos.P	Mueve el puntero del ratón
14359	3	Trj/Kelpeltrifos.V	Roba contraseñas bancarias
14395	2	W32/Kelpeltrifos.X	Se propaga por correo y redes
14408	2	W32/Terrobal.AD	Gusano de mensajería instantánea
14423	3	Trj/Terrobal.I	Descarga otros programas maliciosos
14455	7	Spyware/Miqon.A	Muestra publicidad no deseada
14472	3	Trj/Miqon.S	Descarga otros programas maliciosos
14497	4	Joke/Miqon.O	Mueve el puntero del ratón
14519	3	Trj/Havin.N	Abre una puerta trasera
14527	5	Dialer/Tollimdriwen.AB	Cambia la conexión telefónica
14559	7	Spyware/Tollimdriwen.J	Registra las pulsaciones de teclado
14595	4	Joke/Tollimdriwen.Y	Broma inofensiva que simula daños
14597	1	W32/Tollimdriwen.AA	Infecta el sector de arranque
14609	3	Trj/Tollimdriwen.I	Abre una puerta trasera
14617	1	W32/Tollimdriwen.C	Infecta el sector de arranque
14628	4	Joke/Wenurur.O	Broma inofensiva que simula daños
14645	4	Joke/Wenurur.T	Broma inofensiva que simula daños
14659	1	W32/Wenurur.P	Infecta ejecutables
14660	7	Spyware/Wenurur.D	Registra las pulsaciones de teclado
14685	6	HackTool/Wenurur.Y	Generador de claves
14706	1	W32/Gorlu.D	Infecta ejecutables
14708	7	Spyware/Gorlu.J	Recoge datos de navegación
14741	7	Spyware/Gorlu.X	Recoge datos de navegación
14761	5	Dialer/Gorlu.W	Marcador internacional
14794	7	Spyware/Drido.Q	Recoge datos de navegación
14833	5	Dialer/Drido.H	Marca números de tarificación especial
14844	5	Dialer/Drido.S	Marcador internacional
14860	3	Trj/Onterhazo.AA	Abre una puerta trasera
14897	7	Spyware/Onterhazo.U	Muestra publicidad no deseada
14907	5	Dialer/Onterhazo.AA	Cambia la conexión telefónica
14928	4	Joke/Onterhazo.V	Mueve el puntero del ratón
14958	6	HackTool/Onterhazo.J	Explorador de puertos
14998	5	Dialer/Onterhazo.J	Cambia la conexión telefónica
15021	6	HackTool/Makkelxa.U	Generador de claves
15051	2	W32/Makkelxa.Y	Se propaga por correo y redes
15058	3	Trj/Rozipes.P	Abre una puerta trasera
15059	6	HackTool/Rozipes.J	Explorador de puertos
15081	5	Dialer/Rozipes.F	Marca números de tarificación especial
15111	1	W32/Breda.Z	Infecta el sector de arranque
15143	5	Dialer/Lanqualansul.U	Marca números de tarificación especial
15171	5	Dialer/Lanqualansul.N	Cambia la conexión telefónica
15173	5	Dialer/Lanqualansul.H	Marca números de tarificación especial
15197	5	Dialer/Obro.AC	Cambia la conexión telefónica
15198	7	Spyware/Obro.X	Registra las pulsaciones de teclado
15220	5	Dialer/Obro.N	Marca números de tarificación especial
15228	5	Dialer/Obro.E	Cambia la conexión telefónica
15265	6	HackTool/Xaur.V	Generador de claves
15294	7	Spyware/Xaur.B	Registra las pulsaciones de teclado
15313	3	Trj/Xaur.AC	Abre una puerta trasera
15333	6	HackTool/Xaur.AB	Herramienta de ataque remoto
15342	1	W32/Xaur.D	Infecta ejecutables
15360	2	W32/Thadaxazi.Z	Se copia en unidades extraíbles
15384	1	W32/Thadaxazi.L	Infecta el sector de arranque
15392	5	Dialer/Thadaxazi.V	Marcador internacional
15410	1	W32/Thadaxazi.M	Infecta ejecutables
15440	1	W32/Thadaxazi.T	Virus de macro de documentos
15479	7	Spyware/Thadaxazi.S	Registra las pulsaciones de teclado
15499	2	W32/Tersarzibex.N	Gusano de mensajería instantánea
15513	7	Spyware/Tersarzibex.B	Registra las pulsaciones de teclado
15542	4	Joke/Tersarzibex.O	Broma inofensiva que simula daños
15553	1	W32/Tersarzibex.O	Virus de macro de documentos
15592	2	W32/Tersarzibex.G	Se propaga por correo y redes
15597	2	W32/Tersarzibex.V	Se copia en unidades extraíbles
15634	3	Trj/Gormakvinwen.Q	Roba contraseñas bancarias
15673	3	Trj/Gormakvinwen.B	Descarga otros programas maliciosos
15698	5	Dialer/Gormakvinwen.I	Marcador internacional
15699	6	HackTool/Gormakvinwen.P	Explorador de puertos
15706	7	Spyware/Zolunesrik.W	Registra las pulsaciones de teclado
15731	4	Joke/Zolunesrik.I	Broma inofensiva que simula daños
15753	4	Joke/Zolunesrik.R	Broma inofensiva que simula daños
15765	1	W32/Zolunesrik.S	Infecta el sector de arranque
15779	5	Dialer/Gordrak.Z	Cambia la conexión telefónica
15810	5	Dialer/Gordrak.AB	Marca números de tarificación especial
15821	5	Dialer/Gordrak.C	Marcador internacional
15850	7	Spyware/Gordrak.F	Muestra publicidad no deseada
15881	2	W32/Gordrak.O	Se copia en unidades extraíbles
15883	5	Dialer/Gordrak.AC	Cambia la conexión telefónica
15893	7	Spyware/Pesmirrotre.C	Registra las pulsaciones de teclado
15904	3	Trj/Pesmirrotre.X	Descarga otros programas maliciosos
15910	2	W32/Pesmirrotre.AB	Se copia en unidades extraíbles
15911	4	Joke/Mirkasarmyr.B	Mueve el puntero del ratón
15950	3	Trj/Mirkasarmyr.X	Abre una puerta trasera
15963	5	Dialer/Vinmiqpes.O	Marca números de tarificación especial
15981	1	W32/Vinmiqpes.AA	Infecta ejecutables
15983	6	HackTool/Vinmiqpes.E	Herramienta de ataque remoto
16012	2	W32/Vinmiqpes.R	Gusano de mensajería instantánea
16020	5	Dialer/Vinmiqpes.N	Marcador internacional
16046	7	Spyware/Zodrivinmak.G	Muestra publicidad no deseada
16081	1	W32/Zodrivinmak.X	Infecta el sector de arranque
16094	1	W32/Bexmyrquasul.A	Infecta ejecutables
16095	7	Spyware/Bexmyrquasul.AC	Registra las pulsaciones de teclado
16100	5	Dialer/Nesha.S	Cambia la conexión telefónica
16139	2	W32/Nesha.X	Se propaga por correo y redes
16147	1	W32/Nesha.X	Virus de macro de documentos
16166	2	W32/Nesha.K	Gusano de mensajería instantánea
16174	5	Dialer/Nesha.O	Cambia la conexión telefónica
16194	2	W32/Wenmiqlupes.O	Se copia en unidades extraíbles
16203	2	W32/Wenmiqlupes.S	Gusano de mensajería instantánea
16241	2	W32/Wenmiqlupes.AA	Se propaga por correo y redes
16265	7	Spyware/Xalunono.O	Muestra publicidad no deseada
16282	6	HackTool/Xalunono.X	Explorador de puertos
16289	6	HackTool/Xalunono.K	Herramienta de ataque remoto
16322	7	Spyware/Foszo.M	Muestra publicidad no deseada
16355	4	Joke/Foszo.N	Mueve el puntero del ratón
16380	7	Spyware/Vinhadrak.B	Recoge datos de navegación
16417	4	Joke/Vinhadrak.A	Mueve el puntero del ratón
16455	3	Trj/Vinhadrak.G	Roba contraseñas bancarias
16460	5	Dialer/Vinhadrak.X	Marcador internacional
16464	4	Joke/Thadrak.U	Abre y cierra la bandeja del CD
16484	6	HackTool/Miqmiqkeldo.AA	Herramienta de ataque remoto
16492	6	HackTool/Miqmiqkeldo.S	Generador de claves
16522	6	HackTool/Miqmiqkeldo.I	Generador de claves
16555	4	Joke/Miqmiqkeldo.AC	Broma inofensiva que simula daños
16591	2	W32/Miqmiqkeldo.G	Se copia en unidades extraíbles
16622	6	HackTool/Miqmiqkeldo.Y	Generador de claves
16627	6	HackTool/Lubaldritha.L	Explorador de puertos
16638	4	Joke/Lubaldritha.Q	Broma inofensiva que simula daños
16652	2	W32/Lubaldritha.C	Se propaga por correo y redes
16671	3	Trj/Lubaldritha.S	Descarga otros programas maliciosos
16681	1	W32/Lubaldritha.N	Infecta el sector de arranque
16718	7	Spyware/Lubaldritha.AA	Recoge datos de navegación
16720	4	Joke/Sulmirnofen.V	Mueve el puntero del ratón
16759	7	Spyware/Sulbexontre.AC	Registra las pulsaciones de teclado
16773	6	HackTool/Sulbexontre.F	Generador de claves
16794	5	Dialer/Sulbexontre.L	Cambia la conexión telefónica
16811	4	Joke/Sulbexontre.H	Abre y cierra la bandeja del CD
16850	4	Joke/Sulbexontre.C	Broma inofensiva que simula daños
16870	5	Dialer/Riktrilimtha.Z	Cambia la conexión telefónica
16909	6	HackTool/Riktrilimtha.X	Generador de claves
16916	7	Spyware/Riktrilimtha.I	Recoge datos de navegación
16923	7	Spyware/Riktrilimtha.J	Recoge datos de navegación
16957	2	W32/Riktrilimtha.H	Se copia en unidades extraíbles
16982	7	Spyware/Bexpel.T	Recoge datos de navegación
16993	3	Trj/Bexpel.O	Abre una puerta trasera
16994	7	Spyware/Bexpel.AB	Recoge datos de navegación
17004	4	Joke/Bexpel.I	Broma inofensiva que simula daños
17027	6	HackTool/Fosvex.R	Generador de claves
17030	5	Dialer/Fosvex.U	Cambia la conexión telefónica
17057	3	Trj/Fosvex.K	Roba contraseñas bancarias
17093	1	W32/Fosvex.J	Infecta ejecutables
17117	6	HackTool/Fosvex.L	Generador de claves
17152	4	Joke/Pelgor.T	Abre y cierra la bandeja del CD
17186	6	HackTool/Pelgor.H	Explorador de puertos
17194	3	Trj/Mirgor.D	Roba contraseñas bancarias
17227	1	W32/Mirgor.I	Infecta ejecutables
17254	7	Spyware/Mirgor.L	Registra las pulsaciones de teclado
17278	7	Spyware/Mirgor.R	Recoge datos de navegación
17279	6	HackTool/Mirgor.W	Generador de claves
17317	2	W32/Mirgor.X	Gusano de mensajería instantánea
17352	5	Dialer/Quamirtha.AD	Marcador internacional
17380	1	W32/Quamirtha.O	Infecta el sector de arranque
17397	3	Trj/Mirtol.K	Descarga otros programas maliciosos
17403	1	W32/Mirtol.AC	Infecta ejecutables
17443	7	Spyware/Mirtol.E	Registra las pulsaciones de teclado
17463	7	Spyware/Mirtol.W	Registra las pulsaciones de teclado
17475	1	W32/Mirtol.N	Infecta ejecutables
17509	2	W32/Makbexdotol.C	Gusano de mensajería instantánea
17518	3	Trj/Makbexdotol.X	Abre una puerta trasera
17546	2	W32/Makbexdotol.Z	Gusano de mensajería instantánea
17578	5	Dialer/Makbexdotol.K	Marca números de tarificación especial
17598	4	Joke/Neskelvexvo.P	Abre y cierra la bandeja del CD
17624	1	W32/Neskelvexvo.F	Infecta el sector de arranque
17644	7	Spyware/Thavex.B	Recoge datos de navegación
17664	3	Trj/Thavex.L	Descarga otros programas maliciosos
17679	5	Dialer/Thavex.B	Marcador internacional
17698	1	W32/Thavex.W	Virus de macro de documentos
17717	2	W32/Thavex.W	Gusano de mensajería instantánea
17742	7	Spyware/Thavex.B	Registra las pulsaciones de teclado
17782	4	Joke/Terdrirovex.W	Broma inofensiva que simula daños
17791	3	Trj/Terdrirovex.U	Roba contraseñas bancarias
17793	5	Dialer/Tridri.M	Marca números de tarificación especial
17817	1	W32/Tridri.Z	Infecta el sector de arranque
17837	3	hACKtOOL/oNVIN.t	Abre una puerta trasera
17866	7	Spyware/Tridri.B	Muestra publicidad no deseada
17902	1	W32/Tridri.W	Infecta el sector de arranque
17938	4	Joke/Tridri.R	Mueve el puntero del ratón
17974	5	Dialer/Tridri.V	Cambia la conexión telefónica
17996	6	HackTool/Vodosar.Z	Explorador de puertos
18008	4	Joke/Vodosar.D	Mueve el puntero del ratón
18013	6	HackTool/Vodosar.C	Explorador de puertos
18036	5	Dialer/Vodosar.G	Marca números de tarificación especial
18066	1	W32/Vodosar.H	Infecta el sector de arranque
18085	4	Joke/Thazibrebex.U	Abre y cierra la bandeja del CD
18097	1	W32/Thazibrebex.AB	Virus de macro de documentos
18121	1	W32/Thazibrebex.O	Infecta ejecutables
18152	6	HackTool/Thazibrebex.E	Explorador de puertos
18175	1	W32/Sulrikvindo.A	Virus de macro de documentos
18182	6	HackTool/Sulrikvindo.U	Herramienta de ataque remoto
18200	3	Trj/Sulrikvindo.S	Abre una puerta trasera
18226	3	Trj/Sulrikvindo.K	Abre una puerta trasera
18246	7	Spyware/Sulrikvindo.N	Registra las pulsaciones de teclado
18257	4	Joke/Vinda.L	Abre y cierra la bandeja del CD
18290	1	W32/Vinda.Z	Infecta ejecutables
18309	3	Trj/Dosarsarvex.L	Descarga otros programas maliciosos
18319	4	Joke/Dosarsarvex.I	Broma inofensiva que simula daños
18331	5	Dialer/Lanvodrak.U	Marca números de tarificación especial
18334	5	Dialer/Nogordabex.I	Cambia la conexión telefónica
18352	6	HackTool/Urkatri.F	Generador de claves
18392	2	W32/Urkatri.AD	Gusano de mensajería instantánea
18411	1	W32/Urkatri.J	Infecta el sector de arranque
18441	1	W32/Urkatri.T	Infecta el sector de arranque
18462	6	HackTool/Sulro.U	Herramienta de ataque remoto
18498	2	W32/Sulro.G	Se copia en unidades extraíbles
18523	5	Dialer/Sulro.B	Marcador internacional
18533	5	Dialer/Urmyr.B	Marcador internacional
18560	7	Spyware/Urmyr.P	Recoge datos de navegación
18591	4	Joke/Urmyr.A	Mueve el puntero del ratón
18599	2	W32/Urmyr.I	Se propaga por correo y redes
18606	2	W32/Urmyr.N	Se propaga por correo y redes
18632	5	Dialer/Urmyr.L	Marca números de tarificación especial
18636	6	HackTool/Roon.X	Herramienta de ataque remoto
18666	7	Spyware/Roon.AB	Recoge datos de navegación
18689	3	Trj/Roon.H	Descarga otros programas maliciosos
18721	4	Joke/Roon.AD	Abre y cierra la bandeja del CD
18742	3	Trj/Roon.S	Descarga otros programas maliciosos
18773	2	W32/Roon.P	Se copia en unidades extraíbles
18783	1	W32/Gorvo.K	Infecta ejecutables
18809	1	W32/Gorvo.V	Infecta el sector de arranque
18828	5	Dialer/Gorvo.U	Marca números de tarificación especial
18867	5	Dialer/Gorvo.W	Marcador internacional
18874	3	Trj/Gorvo.A	Descarga otros programas maliciosos
18899	7	Spyware/Drakbremak.Z	Muestra publicidad no deseada
18903	7	Spyware/Tolvokelmak.T	Registra las pulsaciones de teclado
18914	6	HackTool/Tolvokelmak.N	Generador de claves
18931	2	W32/Tolvokelmak.Q	Se copia en unidades extraíbles
18940	5	Dialer/Terwen.P	Marcador internacional
18966	6	HackTool/Terwen.AA	Explorador de puertos
18976	4	Joke/Vexobbrezi.Z	Broma inofensiva que simula daños
19016	2	W32/Vexobbrezi.W	Se copia en unidades extraíbles
19039	1	W32/Vexobbrezi.AC	Infecta ejecutables
19041	4	Joke/Vexobbrezi.O	Broma inofensiva que simula daños
19061	4	Joke/Kelrororik.L	Mueve el puntero del ratón
19072	5	Dialer/Kelrororik.AC	Cambia la conexión telefónica
19080	7	Spyware/Kelrororik.S	Recoge datos de navegación
19115	1	W32/Kelrororik.O	Virus de macro de documentos
19122	3	Trj/Kelrororik.I	Descarga otros programas maliciosos
19131	5	Dialer/Zotha.G	Marcador internacional
19153	6	HackTool/Kellim.M	Generador de claves
19155	4	Joke/Kellim.V	Abre y cierra la bandeja del CD
19158	7	Spyware/Kellim.AB	Recoge datos de navegación
19171	2	W32/Kellim.T	Gusano de mensajería instantánea
19200	3	Trj/Kellim.S	Abre una puerta trasera
19216	1	W32/Trerikha.AD	Virus de macro de documentos
19248	7	Spyware/Trerikha.I	Muestra publicidad no deseada
19284	1	W32/Trerikha.X	Infecta el sector de arranque
19289	6	HackTool/Trerikha.U	Herramienta de ataque remoto
19296	3	Trj/Trerikha.AA	Abre una puerta trasera
19316	7	Spyware/Dolankaka.E	Muestra publicidad no deseada
19345	4	Joke/Dolankaka.D	Mueve el puntero del ratón
19354	5	Dialer/Dolankaka.W	Cambia la conexión telefónica
19356	6	HackTool/Dolankaka.AC	Generador de claves
19380	4	Joke/Dolankaka.M	Mueve el puntero del ratón
19402	1	W32/Miqkavexmyr.K	Virus de macro de documentos
19437	1	W32/Miqkavexmyr.C	Infecta ejecutables
19461	4	Joke/Miqkavexmyr.K	Abre y cierra la bandeja del CD
19488	4	Joke/Miqkavexmyr.AC	Abre y cierra la bandeja del CD
19497	3	Trj/Miqkavexmyr.D	Descarga otros programas maliciosos
19515	4	Joke/Miqkavexmyr.D	Abre y cierra la bandeja del CD
19533	6	HackTool/Sultolquawen.B	Explorador de puertos
19568	5	Dialer/Sultolquawen.T	Marca números de tarificación especial
19591	7	Spyware/Sultolquawen.A	Registra las pulsaciones de teclado
19618	2	W32/Sultolquawen.AB	Se propaga por correo y redes
19656	7	Spyware/Sultolquawen.V	Muestra publicidad no deseada
19673	7	Spyware/Makzo.Z	Recoge datos de navegación
19681	3	Trj/Makzo.X	Descarga otros programas maliciosos
19695	5	Dialer/Makzo.L	Cambia la conexión telefónica
19699	3	Trj/Makzo.AA	Roba contraseñas bancarias
19723	2	W32/Obno.R	Se copia en unidades extraíbles
19752	2	W32/Obno.H	Se copia en unidades extraíbles
19760	6	HackTool/Obno.E	Generador de claves
19762	5	Dialer/Obno.S	Cambia la conexión telefónica
19801	7	Spyware/Obno.S	Recoge datos de navegación
19811	1	W32/Tolda.G	Infecta ejecutables
19821	5	Dialer/Tolda.R	Marca números de tarificación especial
19846	7	Spyware/Tolda.D	Muestra publicidad no deseada
19852	2	W32/Tolda.C	Se copia en unidades extraíbles
19891	4	Joke/Tolda.M	Abre y cierra la bandeja del CD
19903	6	HackTool/Trilimbalmak.N	Explorador de puertos
19904	3	Trj/Trilimbalmak.V	Roba contraseñas bancarias
19941	1	W32/Trilimbalmak.L	Virus de macro de documentos
19969	3	Trj/Trilimbalmak.H	Roba contraseñas bancarias
19978	4	Joke/Brexa.L	Broma inofensiva que simula daños
20002	4	Joke/Brexa.E	Mueve el puntero del ratón
20023	4	Joke/Brexa.E	Broma inofensiva que simula daños
20047	2	W32/Brexa.M	Se propaga por correo y redes
20065	5	Dialer/Brexa.X	Cambia la conexión telefónica
20101	5	Dialer/Rodriwensul.U	Marca números de tarificación especial
20131	4	Joke/Rodriwensul.R	Broma inofensiva que simula daños
20146	2	W32/Rodriwensul.E	Se copia en unidades extraíbles
20170	7	Spyware/Rodriwensul.X	Recoge datos de navegación
20193	4	Joke/Rodriwensul.T	Mueve el puntero del ratón
20222	2	W32/Zotri.AB	Se copia en unidades extraíbles
20244	6	HackTool/Zotri.P	Generador de claves
20252	4	Joke/Zotri.Y	Broma inofensiva que simula daños
20258	1	W32/Zotri.AD	Virus de macro de documentos
20263	2	W32/Obwenzi.J	Gusano de mensajería instantánea
20271	1	W32/Obwenzi.I	Virus de macro de documentos
20304	5	Dialer/Obwenzi.AD	Marcador internacional
20310	7	Spyware/Obwenzi.U	Registra las pulsaciones de teclado
20326	2	W32/Obwenzi.B	Se copia en unidades extraíbles
20359	7	Spyware/Wengorter.H	Recoge datos de navegación
20364	3	Trj/Wengorter.AA	Abre una puerta trasera
20368	7	Spyware/Wengorter.N	Muestra publicidad no deseada
20407	5	Dialer/Wengorter.C	Marca números de tarificación especial
20427	6	HackTool/Wengorter.A	Generador de claves
20460	4	Joke/Wengorter.AC	Mueve el puntero del ratón
20486	7	Spyware/Miqur.U	Registra las pulsaciones de teclado
20507	5	Dialer/Onludrakfos.V	Cambia la conexión telefónica
20519	7	Spyware/Onludrakfos.B	Muestra publicidad no deseada
20552	1	W32/Onludrakfos.O	Infecta ejecutables
20586	2	W32/Onludrakfos.H	Se copia en unidades extraíbles
20621	2	W32/Onzogor.AD	Gusano de mensajería instantánea
20628	4	Joke/Onzogor.M	Abre y cierra la bandeja del CD
20659	6	HackTool/Onzogor.AC	Generador de claves
20662	6	HackTool/Onzogor.D	Explorador de puertos
20676	6	HackTool/Onzogor.R	Herramienta de ataque remoto
20700	5	Dialer/Onzogor.I	Cambia la conexión telefónica
20732	4	Joke/Fentri.Z	Broma inofensiva que simula daños
20745	3	Trj/Drakbre.K	Roba contraseñas bancarias
20757	3	Trj/Drakbre.B	Abre una puerta trasera
20787	6	HackTool/Drakbre.Y	Explorador de puertos
20800	4	Joke/Drakbre.G	Mueve el puntero del ratón
20836	2	W32/Drakbre.W	Se copia en unidades extraíbles
20848	2	W32/Drakbre.Q	Se copia en unidades extraíbles
20856	4	Joke/Tharo.W	Mueve el puntero del ratón
20892	6	HackTool/Tharo.P	Herramienta de ataque remoto
20909	5	Dialer/Vomakno.A	Marca números de tarificación especial
20927	6	HackTool/Vomakno.AA	Generador de claves
20938	4	Joke/Vomakno.J	Mueve el puntero del ratón
20952	4	Joke/Vomakno.W	Broma inofensiva que simula daños
20980	2	W32/Vomakno.X	Se copia en unidades extraíbles
21018	4	Joke/Domyr.W	Mueve el puntero del ratón
21024	7	Spyware/Domyr.K	Recoge datos de navegación
21058	3	Trj/Domyr.U	Descarga otros programas maliciosos
21077	7	Spyware/Domyr.U	Recoge datos de navegación
21094	4	Joke/Domyr.Y	Mueve el puntero del ratón
21110	1	W32/Domyr.X	Virus de macro de documentos
21124	6	HackTool/Lutregor.V	Generador de claves
21151	6	HackTool/Lutregor.W	Explorador de puertos
21184	7	Spyware/Lutregor.C	Muestra publicidad no deseada
21201	3	Trj/Riksarvo.T	Descarga otros programas maliciosos
21203	7	Spyware/Riksarvo.W	Registra las pulsaciones de teclado
21224	7	Spyware/Riksarvo.I	Registra las pulsaciones de teclado
21225	7	Spyware/Riksarvo.Q	Recoge datos de navegación
21250	2	W32/Riksarvo.X	Se propaga por correo y redes
21266	3	Trj/Zibreob.C	Descarga otros programas maliciosos
21292	7	Spyware/Zibreob.H	Registra las pulsaciones de teclado
21299	3	Trj/Zibreob.I	Roba contraseñas bancarias
21328	4	Joke/Maktridater.G	Mueve el puntero del ratón
21352	6	HackTool/Maktridater.AB	Generador de claves
21356	6	HackTool/Maktridater.Q	Explorador de puertos
21381	5	Dialer/Maktridater.P	Cambia la conexión telefónica
21409	3	Trj/Maktridater.S	Descarga otros programas maliciosos
21442	2	W32/Sarrozimir.B	Se copia en unidades extraíbles
21456	5	Dialer/Sarrozimir.K	Marca números de tarificación especial
21490	4	Joke/Sarrozimir.I	Broma inofensiva que simula daños
21521	3	Trj/Sarrozimir.AA	Abre una puerta trasera
21561	1	W32/Miqtrimiq.A	Infecta ejecutables
21592	6	HackTool/Daobpel.X	Herramienta de ataque remoto
21626	3	Trj/Daobpel.E	Roba contraseñas bancarias
21651	5	Dialer/Daobpel.G	Marca números de tarificación especial
21659	4	Joke/Daobpel.H	Abre y cierra la bandeja del CD
21674	1	W32/Daobpel.U	Infecta ejecutables
21697	7	Spyware/Rikdo.S	Registra las pulsaciones de teclado
21698	2	W32/Rikdo.S	Se copia en unidades extraíbles
21702	5	Dialer/Rikdo.K	Marca números de tarificación especial
21720	4	Joke/Rikdo.AB	Mueve el puntero del ratón
21746	2	W32/Bresuldrisar.J	Se copia en unidades extraíbles
21785	6	HackTool/Bresuldrisar.AD	Explorador de puertos
21789	7	Spyware/Bresuldrisar.AD	Recoge datos de navegación
21806	4	Joke/Bresuldrisar.B	Mueve el puntero del ratón
21814	6	HackTool/Bresuldrisar.S	Explorador de puertos
21835	5	Dialer/Drakoblim.Q	Marca números de tarificación especial
21845	2	W32/Drakoblim.M	Se copia en unidades extraíbles
21847	5	Dialer/Drakoblim.P	Cambia la conexión telefónica
21873	7	Spyware/Makthaoblan.T	Muestra publicidad no deseada
21893	4	Joke/Makthaoblan.I	Abre y cierra la bandeja del CD
21926	6	HackTool/Makthaoblan.C	Herramienta de ataque remoto
21949	7	Spyware/Xakelfennes.AC	Registra las pulsaciones de teclado
21989	4	Joke/Xakelfennes.V	Broma inofensiva que simula daños
22007	3	Trj/Xakelfennes.R	Abre una puerta trasera
22044	1	W32/Xakelfennes.P	Infecta el sector de arranque
22078	3	Trj/Xakelfennes.L	Abre una puerta trasera
22080	5	Dialer/Thapelgorda.I	Marca números de tarificación especial
22108	5	Dialer/Thapelgorda.B	Cambia la conexión telefónica
22112	2	W32/Limpeldovex.G	Gusano de mensajería instantánea
22116	5	Dialer/Limpeldovex.E	Marca números de tarificación especial
22125	4	Joke/Limpeldovex.L	Broma inofensiva que simula daños
22146	4	Joke/Limpeldovex.V	Abre y cierra la bandeja del CD
22182	2	W32/Tolriktriur.K	Se propaga por correo y redes
22198	2	W32/Tolriktriur.Y	Se copia en unidades extraíbles
22207	6	HackTool/Tolriktriur.F	Explorador de puertos
22220	5	Dialer/Tolriktriur.A	Cambia la conexión telefónica
22254	1	W32/Tolriktriur.T	Virus de macro de documentos
22261	2	W32/Tolriktriur.D	Se propaga por correo y redes
22281	4	Joke/Urgormyrmyr.C	Broma inofensiva que simula daños
22289	4	Joke/Urgormyrmyr.Y	Abre y cierra la bandeja del CD
22294	4	Joke/Urgormyrmyr.O	Mueve el puntero del ratón
22311	3	Trj/Myrpelgalvo.AA	Abre una puerta trasera
22323	6	HackTool/Myrpelgalvo.R	Generador de claves
22333	1	W32/Myrpelgalvo.N	Virus de macro de documentos
22334	2	W32/Miqurtrewen.X	Se copia en unidades extraíbles
22361	3	Trj/Pesvinvintre.M	Descarga otros programas maliciosos
22385	4	Joke/Pesvinvintre.P	Broma inofensiva que simula daños
22404	7	Spyware/Pesvinvintre.AB	Recoge datos de navegación
22420	5	Dialer/Pesvinvintre.F	Marca números de tarificación especial
22441	2	W32/Pesvinvintre.R	Se propaga por correo y redes
22473	4	Joke/Pesvinvintre.Z	Abre y cierra la bandeja del CD
22490	1	W32/Sarrofostha.Y	Infecta ejecutables
22518	1	W32/Sarrofostha.AC	Infecta el sector de arranque
22546	2	W32/Sarrofostha.Q	Gusano de mensajería instantánea
22554	3	Trj/Sarrofostha.O	Descarga otros programas maliciosos
22591	5	Dialer/Sarrofostha.I	Marca números de tarificación especial
22625	7	Spyware/Sarrofostha.E	Recoge datos de navegación
22657	7	Spyware/Makvonesmak.X	Registra las pulsaciones de teclado
22685	6	HackTool/Makvonesmak.J	Generador de claves
22688	5	Dialer/Makvonesmak.C	Cambia la conexión telefónica
22727	7	Spyware/Makvonesmak.P	Recoge datos de navegación
22756	1	W32/Makvonesmak.Q	Virus de macro de documentos
22764	7	Spyware/Fenda.L	Recoge datos de navegación
22795	2	W32/Pesobon.D	Se copia en unidades extraíbles
22806	3	Trj/Pesobon.B	Descarga otros programas maliciosos
22817	1	W32/Pesobon.F	Infecta el sector de arranque
22829	4	Joke/Pesobon.N	Abre y cierra la bandeja del CD
22861	2	W32/Fosqualu.K	Gusano de mensajería instantánea
22873	4	Joke/Ongor.K	Broma inofensiva que simula daños
22899	4	Joke/Ongor.F	Abre y cierra la bandeja del CD
22913	7	Spyware/Trefosdri.D	Muestra publicidad no deseada
22950	3	Trj/Trefosdri.V	Descarga otros programas maliciosos
22970	3	Trj/Pelob.L	Descarga otros programas maliciosos
22987	5	Dialer/Pelob.Y	Marca números de tarificación especial
22998	1	W32/Pelob.M	Infecta el sector de arranque
23009	2	W32/Pelob.J	Se propaga por correo y redes
23021	6	HackTool/Bexob.J	Explorador de puertos
23032	7	Spyware/Vingallanda.M	Muestra publicidad no deseada
23059	7	Spyware/Obkelhabre.T	Registra las pulsaciones de teclado
23095	2	W32/Obkelhabre.E	Se propaga por correo y redes
23126	2	W32/Obkelhabre.AD	Se copia en unidades extraíbles
23141	6	HackTool/Obkelhabre.T	Explorador de puertos
23174	1	W32/Terthada.D	Virus de macro de documentos
23212	2	W32/Terthada.V	Se propaga por correo y redes
23252	7	Spyware/Terthada.O	Registra las pulsaciones de teclado
23255	5	Dialer/Terthada.K	Cambia la conexión telefónica
23275	3	Trj/Terthada.I	Descarga otros programas maliciosos
23290	5	Dialer/Balbex.Q	Marca números de tarificación especial
23308	4	Joke/Balbex.Z	Broma inofensiva que simula daños
23328	7	Spyware/Balbex.X	Muestra publicidad no deseada
23334	7	Spyware/Obtre.L	Muestra publicidad no deseada
23372	2	W32/Obtre.V	Se propaga por correo y redes
23400	3	Trj/Obtre.F	Descarga otros programas maliciosos
23402	7	Spyware/Obtre.W	Muestra publicidad no deseada
23431	4	Joke/Obtre.D	Broma inofensiva que simula daños
23444	3	Trj/Obtre.I	Abre una puerta trasera
23454	1	W32/Makpesmyrvin.J	Infecta el sector de arranque
23479	3	Trj/Makpesmyrvin.AC	Roba contraseñas bancarias
23496	2	W32/Rotha.AA	Se copia en unidades extraíbles
23524	6	HackTool/Rotha.M	Herramienta de ataque remoto
23528	5	Dialer/Rotha.J	Marcador internacional
23568	2	W32/Rotha.A	Se propaga por correo y redes
23585	5	Dialer/Rotha.B	Marcador internacional
23622	5	Dialer/Sarpel.S	Marca números de tarificación especial
23659	6	HackTool/Sarpel.T	Generador de claves
23669	1	W32/Sarpel.N	Infecta el sector de arranque
23708	4	Joke/Sarpel.B	Mueve el puntero del ratón
23737	3	Trj/Sarpel.F	Descarga otros programas maliciosos
23743	7	Spyware/Gornodri.AC	Muestra publicidad no deseada
23764	7	Spyware/Makonzogal.H	Registra las pulsaciones de teclado
23793	6	HackTool/Makonzogal.AA	Generador de claves
23803	5	Dialer/Makonzogal.H	Marcador internacional
23824	5	Dialer/Nomyr.B	Marcador internacional
23830	5	Dialer/Nomyr.S	Marca números de tarificación especial
23851	1	W32/Nomyr.X	Infecta ejecutables
23876	7	Spyware/Nomyr.X	Recoge datos de navegación
23912	7	Spyware/Nomyr.W	Registra las pulsaciones de teclado
23916	1	W32/Xagal.A	Infecta ejecutables
23951	5	Dialer/Xagal.V	Cambia la conexión telefónica
23958	2	W32/Xagal.J	Gusano de mensajería instantánea
23989	5	Dialer/Xagal.O	Marca números de tarificación especial
24017	4	Joke/Xagal.C	Mueve el puntero del ratón
24022	5	Dialer/Drakfosxaqua.M	Cambia la conexión telefónica
24030	2	W32/Drakfosxaqua.AA	Se copia en unidades extraíbles
24034	1	W32/Drakfosxaqua.X	Infecta el sector de arranque
24067	7	Spyware/Drakfosxaqua.P	Muestra publicidad no deseada
24085	1	W32/Drakfosxaqua.AD	Infecta ejecutables
24094	3	Trj/Obdrak.Q	Roba contraseñas bancarias
24111	6	HackTool/Obdrak.Y	Herramienta de ataque remoto
24126	5	Dialer/Suldanoqua.C	Marcador internacional
24155	4	Joke/Suldanoqua.W	Mueve el puntero del ratón
24156	2	W32/Suldanoqua.X	Se propaga por correo y redes
24180	6	HackTool/Suldanoqua.G	Generador de claves
24193	2	W32/Suldanoqua.R	Gusano de mensajería instantánea
24197	3	Trj/Suldanoqua.AD	Descarga otros programas maliciosos
24225	6	HackTool/Limsarur.AD	Explorador de puertos
24252	3	Trj/Keltridoha.B	Descarga otros programas maliciosos
24270	1	W32/Keltridoha.AB	Virus de macro de documentos
24273	6	HackTool/Keltridoha.H	Generador de claves
24274	5	Dialer/Keltridoha.S	Marcador internacional
24285	1	W32/Makgormakdrak.P	Infecta ejecutables
24300	1	W32/Makgormakdrak.H	Virus de macro de documentos
24312	5	Dialer/Makgormakdrak.AD	Cambia la conexión telefónica
24332	5	Dialer/Makgormakdrak.AB	Cambia la conexión telefónica
24355	3	Trj/Dakelbreur.L	Abre una puerta trasera
24389	4	Joke/Dakelbreur.C	Abre y cierra la bandeja del CD
24413	3	Trj/Dakelbreur.E	Descarga otros programas maliciosos
24450	4	Joke/Dakelbreur.A	Abre y cierra la bandeja del CD
24461	3	Trj/Dakelbreur.M	Descarga otros programas maliciosos
24487	1	W32/Votergalzi.D	Infecta el sector de arranque
24491	5	Dialer/Votergalzi.Q	Marcador internacional
24529	3	Trj/Votergalzi.D	Abre una puerta trasera
24565	7	Spyware/Votergalzi.Y	Muestra publicidad no deseada
24580	1	W32/Votergalzi.T	Virus de macro de documentos
24586	2	W32/Votergalzi.C	Se copia en unidades extraíbles
24616	7	Spyware/Suldamir.AC	Muestra publicidad no deseada
24637	5	Dialer/Suldamir.P	Cambia la conexión telefónica
24677	6	HackTool/Suldamir.H	Explorador de puertos
24679	6	HackTool/Suldamir.Y	Herramienta de ataque remoto
24695	4	Joke/Suldamir.O	Abre y cierra la bandeja del CD
24715	3	Trj/Suldamir.AD	Roba contraseñas bancarias
24746	6	HackTool/Kavogor.G	Explorador de puertos
24765	4	Joke/Kavogor.Y	Broma inofensiva que simula daños
24776	7	Spyware/Tolkelur.D	Registra las pulsaciones de teclado
24800	1	W32/Tolkelur.E	Infecta ejecutables
24833	3	Trj/Tolkelur.AD	Roba contraseñas bancarias
24871	1	W32/Tolkelur.O	Infecta ejecutables
24890	4	Joke/Tolkelur.S	Broma inofensiva que simula daños
24908	2	W32/Vexkelbrebal.G	Se copia en unidades extraíbles
24934	4	Joke/Vexkelbrebal.M	Mueve el puntero del ratón
24955	5	Dialer/Lantrepellim.C	Cambia la conexión telefónica
24978	5	Dialer/Lantrepellim.AC	Marca números de tarificación especial
24993	7	Spyware/Galno.P	Recoge datos de navegación
25030	3	Trj/Galno.A	Abre una puerta trasera
25066	6	HackTool/Galno.R	Generador de claves
25070	3	Trj/Galno.H	Descarga otros programas maliciosos
25071	2	W32/Galno.F	Gusano de mensajería instantánea
25111	2	W32/Galno.AA	Se copia en unidades extraíbles
25127	2	W32/Fenwenter.D	Se propaga por correo y redes
25147	5	Dialer/Fenwenter.R	Marcador internacional
25166	2	W32/Fenwenter.V	Gusano de mensajería instantánea
25188	1	W32/Fenwenter.I	Infecta ejecutables
25204	3	Trj/Fenwenter.AC	Descarga otros programas maliciosos
25242	4	Joke/Fenwenter.C	Broma inofensiva que simula daños
25280	5	Dialer/Limfosfen.K	Marca números de tarificación especial
25319	5	Dialer/Mirkel.AA	Marca números de tarificación especial
25342	6	HackTool/Mirkel.AA	Explorador de puertos
25362	3	Trj/Mirkel.J	Descarga otros programas maliciosos
25370	2	W32/Mirkel.Y	Se propaga por correo y redes
25394	1	W32/Mirkel.O	Infecta el sector de arranque
25395	7	Spyware/Mirkel.W	Recoge datos de navegación
25408	1	W32/Xarik.S	Infecta ejecutables
25421	1	W32/Xarik.U	Infecta el sector de arranque
25427	6	HackTool/Xarik.I	Generador de claves
25442	7	Spyware/Xarik.AD	Recoge datos de navegación
25446	3	Trj/Sarmakon.AC	Descarga otros programas maliciosos
25456	1	W32/Onsul.K	Infecta ejecutables
25462	5	Dialer/Onsul.G	Marcador internacional
25465	4	Joke/Onsul.AA	Mueve el puntero del ratón
25505	3	Trj/Onsul.Y	Descarga otros programas maliciosos
25535	5	Dialer/Fosharik.P	Cambia la conexión telefónica
25562	4	Joke/Fosharik.K	Broma inofensiva que simula daños
25586	4	Joke/Gortre.Y	Broma inofensiva que simula daños
25589	1	W32/Miqmirtrefen.C	Infecta el sector de arranque
25603	1	W32/Miqmirtrefen.E	Infecta ejecutables
25628	3	Trj/Miqmirtrefen.P	Descarga otros programas maliciosos
25660	7	Spyware/Miqmirtrefen.AB	Registra las pulsaciones de teclado
25673	6	HackTool/Miqmirtrefen.M	Generador de claves
25692	6	HackTool/Miqmirtrefen.G	Explorador de puertos
25726	5	Dialer/Fosdripes.C	Marcador internacional
25743	2	W32/Fosdripes.O	Se copia en unidades extraíbles
25746	5	Dialer/Fosdripes.Y	Marcador internacional
25766	2	W32/Fosdripes.N	Se propaga por correo y redes
25799	5	Dialer/Fosdripes.O	Marcador internacional
25815	4	Joke/Ontrewenbal.H	Broma inofensiva que simula daños
25842	6	hACKtOOL/zOBEX.c	Herramienta de ataque remoto
25849	5	Dialer/Lugorda.H	Marcador internacional
25868	1	W32/Lugorda.G	Infecta el sector de arranque
25883	6	HackTool/Obvexbexpes.L	Generador de claves
25897	1	W32/Obvexbexpes.AA	Infecta ejecutables
25905	2	W32/Obvexbexpes.X	Se copia en unidades extraíbles
25931	3	Trj/Obvexbexpes.H	Descarga otros programas maliciosos
25939	6	HackTool/Balmiqrosar.V	Explorador de puertos
25954	1	W32/Balmiqrosar.AC	Virus de macro de documentos
25956	5	Dialer/Balmiqrosar.H	Marcador internacional
25966	5	Dialer/Balmiqrosar.H	Cambia la conexión telefónica
25969	6	HackTool/Bexurxa.C	Generador de claves
26004	1	W32/Bexurxa.F	Infecta el sector de arranque
26025	4	Joke/Bexurxa.O	Abre y cierra la bandeja del CD
26040	6	HackTool/Bexurxa.A	Generador de claves
26074	6	HackTool/Bexurxa.K	Generador de claves
26113	4	Joke/Bexurxa.O	Abre y cierra la bandeja del CD
26150	6	HackTool/Terwennotre.T	Explorador de puertos
26181	5	Dialer/Terwennotre.Y	Cambia la conexión telefónica
26212	6	HackTool/Terwennotre.J	Generador de claves
26218	3	Trj/Terwennotre.T	Descarga otros programas maliciosos
26227	3	Trj/Noka.K	Descarga otros programas maliciosos
26233	2	W32/Noka.I	Se propaga por correo y redes
26244	6	HackTool/Galrikvintol.Q	Generador de claves
26270	4	Joke/Trevexro.D	Mueve el puntero del ratón
26296	7	Spyware/Trevexro.E	Recoge datos de navegación
26311	4	Joke/Trevexro.W	Broma inofensiva que simula daños
26314	4	Joke/Miqdakeldo.D	Abre y cierra la bandeja del CD
26339	7	Spyware/Miqdakeldo.X	Registra las pulsaciones de teclado
26343	1	W32/Miqdakeldo.I	Infecta ejecutables
26369	1	W32/Drimiqzoka.Q	Virus de macro de documentos
26392	1	W32/Drimiqzoka.Q	Virus de macro de documentos
26399	3	Trj/Drimiqzoka.AB	Abre una puerta trasera
26436	5	Dialer/Drimiqzoka.N	Marca números de tarificación especial
26465	4	Joke/Drimiqzoka.N	Mueve el puntero del ratón
26486	1	W32/Drimiqzoka.J	Infecta el sector de arranque
26517	3	Trj/Dodri.M	Descarga otros programas maliciosos
26557	3	Trj/Dodri.N	Descarga otros programas maliciosos
26562	1	W32/Tredrakgal.J	Virus de macro de documentos
26564	4	Joke/Tredrakgal.W	Abre y cierra la bandeja del CD
26578	7	Spyware/Tredrakgal.K	Registra las pulsaciones de teclado
26611	7	Spyware/Tredrakgal.D	Registra las pulsaciones de teclado
26615	6	HackTool/Balhagalmir.U	Herramienta de ataque remoto
26632	5	Dialer/Balhagalmir.L	Marca números de tarificación especial
26646	4	Joke/Haro.AD	Abre y cierra la bandeja del CD
26684	5	Dialer/Zorikob.P	Marca números de tarificación especial
26692	2	W32/Zorikob.AA	Se copia en unidades extraíbles
26712	1	W32/Drilannodri.I	Virus de macro de documentos
26752	1	W32/Tribreterqua.R	Virus de macro de documentos
26790	7	Spyware/Tribreterqua.Y	Muestra publicidad no deseada
26819	4	Joke/Tribreterqua.V	Broma inofensiva que simula daños
26847	7	Spyware/Trizi.G	Registra las pulsaciones de teclado
26859	6	HackTool/Trizi.J	Herramienta de ataque remoto
26866	5	Dialer/Trizi.Z	Marca números de tarificación especial
26903	2	W32/Trizi.D	Se copia en unidades extraíbles
26913	4	Joke/Trizi.B	Abre y cierra la bandeja del CD
26923	2	W32/Fenka.T	Gusano de mensajería instantánea
26930	7	Spyware/Fenka.T	Registra las pulsaciones de teclado
26944	3	Trj/Fenka.U	Roba contraseñas bancarias
26953	5	Dialer/Fenka.A	Marcador internacional
26968	4	Joke/Nesmyr.V	Mueve el puntero del ratón
26999	4	Joke/Nesmyr.S	Broma inofensiva que simula daños
27002	5	Dialer/Nesmyr.U	Cambia la conexión telefónica
27019	2	W32/Kaka.AC	Se copia en unidades extraíbles
27055	6	HackTool/Miqmiq.O	Generador de claves
27078	7	Spyware/Brepelrik.M	Muestra publicidad no deseada
27088	6	HackTool/Brepelrik.O	Generador de claves
27109	2	W32/Brepelrik.AA	Gusano de mensajería instantánea
27144	5	Dialer/Brepelrik.E	Cambia la conexión telefónica
27184	7	Spyware/Brepelrik.W	Recoge datos de navegación
27211	1	W32/Brepelrik.S	Infecta ejecutables
27219	3	Trj/Miqhalu.R	Descarga otros programas maliciosos
27245	6	HackTool/Miqhalu.N	Herramienta de ataque remoto
27257	6	HackTool/Miqhalu.S	Explorador de puertos
27285	6	HackTool/Miqhalu.M	Explorador de puertos
27317	2	W32/Miqhalu.A	Se propaga por correo y redes
27320	1	W32/Miqhalu.U	Infecta ejecutables
27323	3	Trj/Tritreterda.AB	Roba contraseñas bancarias
27341	4	Joke/Tritreterda.K	Mueve el puntero del ratón
27377	6	HackTool/Tritreterda.Q	Explorador de puertos
27387	1	W32/Tritreterda.AD	Infecta el sector de arranque
27395	3	Trj/Tritreterda.V	Descarga otros programas maliciosos
27422	6	HackTool/Breur.X	Generador de claves
27436	3	Trj/Breur.A	Roba contraseñas bancarias
27450	7	Spyware/Breur.B	Muestra publicidad no deseada
27461	4	Joke/Kalimvexka.P	Abre y cierra la bandeja del CD
27477	1	W32/Kalimvexka.X	Infecta el sector de arranque
27487	2	W32/Kalimvexka.K	Se copia en unidades extraíbles
27526	1	W32/Kalimvexka.S	Infecta ejecutables
27545	7	Spyware/Kalimvexka.F	Muestra publicidad no deseada
27570	6	HackTool/Trirotri.G	Explorador de puertos
27585	2	W32/Trirotri.H	Se copia en unidades extraíbles
27608	1	W32/Trirotri.K	Virus de macro de documentos
27646	1	W32/Trirotri.J	Infecta ejecutables
27664	2	W32/Trirotri.N	Se copia en unidades extraíbles
27684	7	Spyware/Trirotri.K	Recoge datos de navegación
27714	5	Dialer/Thaob.AD	Marcador internacional
27741	2	W32/Thaob.N	Se propaga por correo y redes
27748	5	Dialer/Thaob.B	Marcador internacional
27779	1	W32/Thaob.A	Infecta ejecutables
27797	5	Dialer/Gorbredo.S	Marca números de tarificación especial
27808	1	W32/Gorbredo.AB	Infecta ejecutables
27841	5	Dialer/Gorbredo.E	Cambia la conexión telefónica
27879	5	Dialer/Gorbredo.G	Cambia la conexión telefónica
27913	7	Spyware/Gorlanvo.A	Registra las pulsaciones de teclado
27942	7	Spyware/Trivo.E	Registra las pulsaciones de teclado
27956	1	W32/Trivo.AC	Virus de macro de documentos
27989	7	Spyware/Trivo.N	Registra las pulsaciones de teclado
28020	7	Spyware/Xavexpeson.Y	Muestra publicidad no deseada
28041	2	W32/Xavexpeson.N	Se copia en unidades extraíbles
28048	2	W32/Xavexpeson.H	Se copia en unidades extraíbles
28075	5	Dialer/Mirno.B	Marcador internacional
28091	2	W32/Mirno.Z	Se propaga por correo y redes
28101	1	W32/Mirno.N	Infecta ejecutables
28119	1	W32/Mirno.B	Virus de macro de documentos
28156	7	Spyware/Mirno.AD	Recoge datos de navegación
28195	3	Trj/Mirno.E	Abre una puerta trasera
28216	7	Spyware/Miqdo.AA	Muestra publicidad no deseada
28232	5	Dialer/Miqdo.Q	Cambia la conexión telefónica
28238	6	HackTool/Miqdo.Y	Generador de claves
28251	6	HackTool/Miqdo.N	Herramienta de ataque remoto
28278	3	Trj/Rovexvo.E	Abre una puerta trasera
28280	6	HackTool/Rovexvo.L	Herramienta de ataque remoto
28281	4	Joke/Rovexvo.Q	Abre y cierra la bandeja del CD
28320	5	Dialer/Rovexvo.L	Marcador internacional
28341	7	Spyware/Rovexvo.V	Recoge datos de navegación
28366	4	Joke/Rovexvo.G	Abre y cierra la bandeja del CD
28383	6	HackTool/Mirzodovin.G	Generador de claves
28388	7	Spyware/Mirzodovin.E	Recoge datos de navegación
28427	2	W32/Mirzodovin.E	Gusano de mensajería instantánea
28465	3	Trj/Mirzodovin.K	Roba contraseñas bancarias
28488	7	Spyware/Gorpeskelfos.Y	Registra las pulsaciones de teclado
28510	3	Trj/Gorpeskelfos.D	Descarga otros programas maliciosos
28530	7	Spyware/Gorpeskelfos.V	Recoge datos de navegación
28560	4	Joke/Gorpeskelfos.I	Abre y cierra la bandeja del CD
28575	7	Spyware/Nofen.N	Muestra publicidad no deseada
28605	5	Dialer/Nofen.E	Marcador internacional
28630	6	HackTool/Nofen.W	Generador de claves
28648	4	Joke/Dribre.Q	Mueve el puntero del ratón
28660	3	Trj/Dribre.W	Abre una puerta trasera
28661	3	Trj/Gorvo.L	Abre una puerta trasera
28668	4	Joke/Gorvo.F	Mueve el puntero del ratón
28679	3	Trj/Nosar.AC	Roba contraseñas bancarias
28687	4	Joke/Nosar.U	Abre y cierra la bandeja del CD
28721	2	W32/Nosar.AA	Se copia en unidades extraíbles
28734	7	Spyware/Nosar.L	Recoge datos de navegación
28751	3	Trj/Nosar.H	Abre una puerta trasera
28779	3	Trj/Nosar.Z	Roba contraseñas bancarias
28795	7	Spyware/Keldritha.O	Muestra publicidad no deseada
28833	2	W32/Keldritha.J	Se propaga por correo y redes
28853	6	HackTool/Keldritha.C	Herramienta de ataque remoto
28880	5	Dialer/Vinonpel.G	Marca números de tarificación especial
28911	3	Trj/Vexfennes.X	Descarga otros programas maliciosos
28920	5	Dialer/Vexfennes.AA	Cambia la conexión telefónica
28932	7	Spyware/Vexfennes.S	Muestra publicidad no deseada
28970	2	W32/Vexfennes.A	Gusano de mensajería instantánea
28995	5	Dialer/Vexfennes.AB	Cambia la conexión telefónica
29022	1	W32/Brerik.I	Infecta el sector de arranque
29023	2	W32/Brerik.A	Se copia en unidades extraíbles
29038	6	HackTool/Brerik.B	Herramienta de ataque remoto
29058	6	HackTool/Brerik.F	Generador de claves
29096	4	Joke/Brerik.AC	Mueve el puntero del ratón
29128	7	Spyware/Brerik.I	Registra las pulsaciones de teclado
29158	7	Spyware/Tollupel.R	Recoge datos de navegación
29195	2	W32/Tollupel.Z	Gusano de mensajería instantánea
29224	2	W32/Tollupel.V	Gusano de mensajería instantánea
29250	1	W32/Balzowennes.Y	Virus de macro de documentos
29289	2	W32/Balzowennes.C	Se copia en unidades extraíbles
29291	5	Dialer/Balzowennes.P	Marcador internacional
29325	2	W32/Balzowennes.U	Gusano de mensajería instantánea
29329	5	Dialer/Balzowennes.AD	Cambia la conexión telefónica
29343	1	W32/Balzowennes.B	Infecta el sector de arranque
29365	2	W32/Volugalka.O	Gusano de mensajería instantánea
29381	7	Spyware/Volugalka.F	Recoge datos de navegación
29404	2	W32/Volugalka.G	Gusano de mensajería instantánea
29439	5	Dialer/Volugalka.X	Cambia la conexión telefónica
29458	1	W32/Trerokamak.D	Infecta ejecutables
29481	4	Joke/Trerokamak.F	Broma inofensiva que simula daños
29507	3	Trj/Trerokamak.J	Abre una puerta trasera
29539	3	Trj/Trerokamak.AC	Abre una puerta trasera
29548	7	Spyware/Trerokamak.U	Registra las pulsaciones de teclado
29584	5	Dialer/Lumak.D	Marcador internacional
29619	6	HackTool/Lumak.N	Generador de claves
29647	2	W32/Lumak.P	Se propaga por correo y redes
29687	2	W32/Obwenkafen.B	Se propaga por correo y redes
29702	7	Spyware/Obwenkafen.R	Registra las pulsaciones de teclado
29734	2	W32/Obwenkafen.H	Gusano de mensajería instantánea
29773	4	Joke/Obwenkafen.Z	Broma inofensiva que simula daños
29805	2	W32/Zodo.J	Se propaga por correo y redes
29832	4	Joke/Zodo.C	Abre y cierra la bandeja del CD
29864	6	HackTool/Zodo.Q	Explorador de puertos
29896	2	W32/Zodo.AB	Gusano de mensajería instantánea
29934	3	Trj/Zodo.AA	Abre una puerta trasera
29959	3	Trj/Zodo.P	Abre una puerta trasera
29971	6	HackTool/Onlan.W	Explorador de puertos
29988	3	Trj/Onlan.V	Abre una puerta trasera
29996	3	Trj/Onlan.F	Descarga otros programas maliciosos
30016	1	W32/Onlan.E	Virus de macro de documentos
30056	7	Spyware/Onlan.P	Muestra publicidad no deseada
30095	5	Dialer/Onlan.K	Marca números de tarificación especial
30115	4	Joke/Vomaksul.P	Abre y cierra la bandeja del CD
30153	4	Joke/Vomaksul.AC	Broma inofensiva que simula daños
30167	2	W32/Vomaksul.X	Gusano de mensajería instantánea
30178	1	W32/Vomaksul.O	Infecta ejecutables
30211	3	Trj/Vomaksul.P	Descarga otros programas maliciosos
30251	7	Spyware/Dohawen.R	Recoge datos de navegación
30285	3	Trj/Wenvo.V	Descarga otros programas maliciosos
30309	6	HackTool/Wenvo.Z	Generador de claves
30335	1	W32/Wenvo.R	Virus de macro de documentos
30352	1	W32/Wenvo.X	Infecta ejecutables
30377	1	W32/Wenvo.C	Infecta el sector de arranque
30411	4	Joke/Hazokel.C	Mueve el puntero del ratón
30429	5	Dialer/Hazokel.H	Cambia la conexión telefónica
30433	7	Spyware/Hazokel.S	Recoge datos de navegación
30439	3	Trj/Hazokel.B	Roba contraseñas bancarias
30466	1	W32/Hazokel.AC	Virus de macro de documentos
30496	2	W32/Hazokel.T	Gusano de mensajería instantánea
30504	7	Spyware/Thamyrdobex.V	Registra las pulsaciones de teclado
30526	7	Spyware/Thamyrdobex.O	Registra las pulsaciones de teclado
30530	3	Trj/Zoxafos.O	Abre una puerta trasera
30555	3	Trj/Zoxafos.O	Descarga otros programas maliciosos
30585	4	Joke/Zoxafos.AD	Mueve el puntero del ratón
30606	2	W32/Zoxafos.F	Se copia en unidades extraíbles
30609	6	HackTool/Urriktri.V	Generador de claves
30610	3	Trj/Urriktri.G	Descarga otros programas maliciosos
30637	3	Trj/Urriktri.Z	Descarga otros programas maliciosos
30660	6	HackTool/Urriktri.G	Explorador de puertos
30693	1	W32/Thakel.C	Virus de macro de documentos
30720	1	W32/Lanvinkel.AC	Infecta ejecutables
30760	5	Dialer/Lanvinkel.Y	Cambia la conexión telefónica
30761	6	HackTool/Drakmaktremir.M	Herramienta de ataque remoto
30785	7	Spyware/Drakmaktremir.A	Recoge datos de navegación
30786	6	HackTool/Drakmaktremir.M	Generador de claves
30789	5	Dialer/Drakmaktremir.T	Marca números de tarificación especial
30796	2	W32/Drakmaktremir.K	Gusano de mensajería instantánea
30826	2	W32/Danowen.P	Gusano de mensajería instantánea
30832	6	HackTool/Danowen.K	Explorador de puertos
30849	5	Dialer/Danowen.AB	Marcador internacional
30877	4	Joke/Danowen.J	Mueve el puntero del ratón
30895	1	W32/Danowen.M	Infecta el sector de arranque
30908	2	W32/Urkel.N	Se copia en unidades extraíbles
30934	4	Joke/Urkel.V	Broma inofensiva que simula daños
30936	3	Trj/Urkel.AB	Roba contraseñas bancarias
30937	7	Spyware/Dopes.D	Registra las pulsaciones de teclado
30942	6	HackTool/Dopes.U	Generador de claves
30968	4	Joke/Dopes.V	Abre y cierra la bandeja del CD
31004	6	HackTool/Dopes.S	Herramienta de ataque remoto
31035	4	Joke/Dopes.Q	Abre y cierra la bandeja del CD
31070	1	W32/Trika.C	Virus de macro de documentos
31088	5	Dialer/Trika.M	Marca números de tarificación especial
31100	3	Trj/Trika.N	Abre una puerta trasera
31131	3	Trj/Vexdri.C	Descarga otros programas maliciosos
31155	7	Spyware/Sulbre.F	Registra las pulsaciones de teclado
31172	2	W32/Sulbre.M	Gusano de mensajería instantánea
31191	2	W32/Fentervinob.J	Gusano de mensajería instantánea
31192	7	Spyware/Fentervinob.E	Recoge datos de navegación
31205	6	HackTool/Fentervinob.X	Generador de claves
31209	5	Dialer/Fentervinob.AD	Marca números de tarificación especial
31235	7	Spyware/Fentervinob.T	Muestra publicidad no deseada
31242	1	W32/Fentervinob.O	Infecta ejecutables
31261	1	W32/Draklimkel.AD	Virus de macro de documentos
31269	3	Trj/Draklimkel.O	Descarga otros programas maliciosos
31298	3	Trj/Draklimkel.AA	Descarga otros programas maliciosos
31304	1	W32/Draklimkel.S	Infecta el sector de arranque
31307	7	Spyware/Draklimkel.T	Registra las pulsaciones de teclado
31319	5	Dialer/Trimirwen.V	Cambia la conexión telefónica
31359	5	Dialer/Xapesxabre.G	Marca números de tarificación especial
31372	6	HackTool/Xapesxabre.X	Herramienta de ataque remoto
31378	1	W32/Xapesxabre.M	Infecta ejecutables
31388	2	W32/Roonlim.Q	Gusano de mensajería instantánea
31418	4	Joke/Roonlim.D	Broma inofensiva que simula daños
31441	7	Spyware/Kagorsul.I	Muestra publicidad no deseada
31457	6	HackTool/Nolannes.U	Herramienta de ataque remoto
31481	3	Trj/Nolannes.X	Descarga otros programas maliciosos
31492	6	HackTool/Nolannes.H	Herramienta de ataque remoto
31530	3	Trj/Pesfenmiq.X	Abre una puerta trasera
31531	4	Joke/Pesfenmiq.S	Broma inofensiva que simula daños
31565	7	Spyware/Pesfenmiq.E	Recoge datos de navegación
31596	1	W32/Pesfenmiq.L	Infecta el sector de arranque
31603	3	Trj/Obfenthakel.AD	Descarga otros programas maliciosos
31634	6	HackTool/Obfenthakel.N	Generador de claves
31667	4	Joke/Obfenthakel.K	Abre y cierra la bandeja del CD
31691	3	Trj/Obfenthakel.Q	Descarga otros programas maliciosos
31695	7	Spyware/Davofosda.D	Recoge datos de navegación
31726	7	Spyware/Davofosda.E	Recoge datos de navegación
31740	4	Joke/Davofosda.AB	Mueve el puntero del ratón
31744	2	W32/Vomiq.N	Se propaga por correo y redes
31778	4	Joke/Vomiq.K	Broma inofensiva que simula daños
31797	7	Spyware/Wenfendoxa.J	Muestra publicidad no deseada
31799	4	Joke/Wenfendoxa.R	Broma inofensiva que simula daños
31816	4	Joke/Wenfendoxa.AC	Broma inofensiva que simula daños
31849	1	W32/Wenfendoxa.B	Infecta el sector de arranque
31864	7	Spyware/Wenfendoxa.D	Registra las pulsaciones de teclado
31872	1	W32/Wenfendoxa.N	Infecta ejecutables
31899	4	Joke/Pellim.L	Broma inofensiva que simula daños
31924	4	Joke/Pellim.N	Abre y cierra la bandeja del CD
31944	3	Trj/Pellim.L	Roba contraseñas bancarias
31980	3	Trj/Pellim.AD	Abre una puerta trasera
32008	3	Trj/Pellim.AB	Descarga otros programas maliciosos
32047	6	HackTool/Trelu.B	Explorador de puertos
32079	5	Dialer/Trelu.S	Marcador internacional
32106	1	W32/Gorwenterdo.AB	Infecta ejecutables
32107	2	W32/Gorwenterdo.E	Se copia en unidades extraíbles
32113	1	W32/Gorwenterdo.Q	Infecta ejecutables
32125	6	HackTool/Terbrepes.T	Herramienta de ataque remoto
32165	6	HackTool/Terbrepes.Y	Generador de claves
32181	6	HackTool/Terbrepes.AB	Herramienta de ataque remoto
32211	3	Trj/Terbrepes.S	Descarga otros programas maliciosos
32251	1	W32/Terbrepes.G	Virus de macro de documentos
32288	6	HackTool/Thahater.AD	Herramienta de ataque remoto
32298	7	Spyware/Thahater.I	Recoge datos de navegación
32326	1	W32/Thahater.V	Infecta el sector de arranque
32348	5	Dialer/Obsarsulno.Y	Marca números de tarificación especial
32380	7	Spyware/Obsarsulno.C	Registra las pulsaciones de teclado
32420	4	Joke/Obsarsulno.A	Abre y cierra la bandeja del CD
32426	3	Trj/Rikkafosno.Y	Descarga otros programas maliciosos
32453	1	W32/Pelbresulbre.X	Infecta ejecutables
32457	1	W32/Pelbresulbre.W	Infecta el sector de arranque
32462	5	Dialer/Pelbresulbre.B	Marca números de tarificación especial
32468	2	W32/Pelbresulbre.T	Se copia en unidades extraíbles
32492	1	W32/Tolbremir.AC	Infecta el sector de arranque
32493	4	Joke/Tolbremir.X	Mueve el puntero del ratón
32532	3	Trj/Tolbremir.F	Abre una puerta trasera
32557	7	Spyware/Tolbremir.B	Muestra publicidad no deseada
32569	7	Spyware/Tolbremir.V	Recoge datos de navegación
32585	4	Joke/Drimirha.AA	Broma inofensiva que simula daños
32620	4	Joke/Drimirha.F	Abre y cierra la bandeja del CD
32626	7	Spyware/Drimirha.W	Muestra publicidad no deseada
32665	1	W32/Drimirha.AA	Infecta el sector de arranque
32689	6	HackTool/Kelda.U	Generador de claves
32712	5	Dialer/Kelda.E	Cambia la conexión telefónica
32738	7	Spyware/Kelda.N	Recoge datos de navegación
32746	6	HackTool/Drilim.U	Explorador de puertos
32782	5	Dialer/Drilim.T	Marca números de tarificación especial
32811	7	Spyware/Drilim.Z	Muestra publicidad no deseada
32836	5	Dialer/Drilim.T	Marcador internacional
32873	3	Trj/Drilim.G	Roba contraseñas bancarias
32879	4	Joke/Treobvex.J	Mueve el puntero del ratón
32919	4	Joke/Treobvex.X	Abre y cierra la bandeja del CD
32921	5	Dialer/Treobvex.J	Marca números de tarificación especial
32949	3	Trj/Treobvex.C	Roba contraseñas bancarias
32979	1	W32/Treobvex.Y	Virus de macro de documentos
32980	5	Dialer/Obneslim.AD	Marcador internacional
32991	3	Trj/Obneslim.T	Abre una puerta trasera
33018	6	HackTool/Obneslim.U	Explorador de puertos
33055	5	Dialer/Obneslim.N	Marcador internacional
33091	5	Dialer/Obneslim.Y	Cambia la conexión telefónica
33115	2	W32/Obneslim.M	Gusano de mensajería instantánea
33118	6	HackTool/Urvexfospel.O	Herramienta de ataque remoto
33142	4	Joke/Vinkaonsul.I	Abre y cierra la bandeja del CD
33156	6	HackTool/Vinkaonsul.D	Generador de claves
33175	1	W32/Vinkaonsul.I	Infecta el sector de arranque
33181	7	Spyware/Vinkaonsul.U	Recoge datos de navegación
33201	1	W32/Vinkaonsul.A	Virus de macro de documentos
33226	7	Spyware/Riklan.O	Muestra publicidad no deseada
33261	7	Spyware/Riklan.H	Muestra publicidad no deseada
33282	6	HackTool/Riklan.W	Herramienta de ataque remoto
33317	6	HackTool/Riklan.V	Generador de claves
33344	2	W32/Riklan.D	Se copia en unidades extraíbles
33358	5	Dialer/Miqxagal.N	Marca números de tarificación especial
33392	6	HackTool/Miqxagal.B	Explorador de puertos
33398	7	Spyware/Miqxagal.AA	Registra las pulsaciones de teclado
33404	7	Spyware/Miqxagal.H	Registra las pulsaciones de teclado
33438	1	W32/Miqxagal.L	Infecta ejecutables
33466	2	W32/Miqxagal.W	Se propaga por correo y redes
33467	5	Dialer/Tolthafos.O	Marcador internacional
33482	4	Joke/Tolthafos.D	Abre y cierra la bandeja del CD
33507	1	W32/Tolthafos.U	Virus de macro de documentos
33544	7	Spyware/Tolthafos.F	Recoge datos de navegación
33570	7	Spyware/Dafosmiq.R	Muestra publicidad no deseada
33588	4	Joke/Dafosmiq.T	Broma inofensiva que simula daños
33612	2	W32/Makgalka.P	Gusano de mensajería instantánea
33643	7	Spyware/Makgalka.V	Recoge datos de navegación
33674	3	Trj/Miqzo.R	Abre una puerta trasera
33681	5	Dialer/Miqzo.E	Marca números de tarificación especial
33691	6	HackTool/Miqzo.J	Herramienta de ataque remoto
33722	6	HackTool/Miqzo.A	Herramienta de ataque remoto
33727	2	W32/Miqzo.A	Se copia en unidades extraíbles
33753	3	Trj/Rikgalmirtol.H	Abre una puerta trasera
33780	1	W32/Rikgalmirtol.L	Infecta ejecutables
33798	6	HackTool/Katernes.V	Explorador de puertos
33828	6	HackTool/Katernes.I	Herramienta de ataque remoto
33857	6	HackTool/Katernes.AC	Generador de claves
33883	5	Dialer/Terdopel.D	Marcador internacional
33897	4	Joke/Terdopel.T	Abre y cierra la bandeja del CD
33905	4	Joke/Terdopel.S	Mueve el puntero del ratón
33945	3	Trj/Terdopel.E	Abre una puerta trasera
33966	6	HackTool/Maktreob.U	Explorador de puertos
33982	4	Joke/Maktreob.K	Mueve el puntero del ratón
33998	3	Trj/Ononpel.H	Descarga otros programas maliciosos
34017	5	Dialer/Ononpel.D	Marcador internacional
34031	4	Joke/Ononpel.C	Abre y cierra la bandeja del CD
34067	1	W32/Lufos.N	Infecta el sector de arranque
34068	2	W32/Zosarsul.AC	Se propaga por correo y redes
34086	3	Trj/Lanmak.O	Abre una puerta trasera
34106	5	Dialer/Lanmak.P	Cambia la conexión telefónica
34142	7	Spyware/Lanmak.L	Recoge datos de navegación
34166	1	W32/Lanmak.Y	Virus de macro de documentos
34188	1	W32/Tolnesbal.B	Virus de macro de documentos
34221	6	HackTool/Tolnesbal.N	Explorador de puertos
34222	1	jOKE/dOMYR.w	Infecta ejecutables
34255	5	Dialer/Tolnesbal.A	Marcador internacional
34273	2	W32/Tolnesbal.P	Se propaga por correo y redes
34308	1	W32/Tolnesbal.O	Infecta ejecutables
34311	7	Spyware/Gortre.J	Registra las pulsaciones de teclado
34316	6	HackTool/Gortre.T	Explorador de puertos
34318	7	Spyware/Bexdamirgal.I	Recoge datos de navegación
34347	6	HackTool/Dalanda.O	Explorador de puertos
34357	7	Spyware/Dalanda.E	Recoge datos de navegación
34381	7	Spyware/Dalanda.AA	Muestra publicidad no deseada
34414	3	Trj/Dalanda.U	Descarga otros programas maliciosos
34440	5	Dialer/Dalanda.Q	Cambia la conexión telefónica
34459	1	W32/Obdamiqdrak.V	Virus de macro de documentos
34469	5	Dialer/Obdamiqdrak.F	Marca números de tarificación especial
34492	6	HackTool/Obdamiqdrak.X	Herramienta de ataque remoto
34502	7	Spyware/Obdamiqdrak.X	Registra las pulsaciones de teclado
34525	5	Dialer/Obdamiqdrak.O	Marcador internacional
34555	5	Dialer/Obdamiqdrak.U	Cambia la conexión telefónica
34565	4	Joke/Termiqmyr.W	Broma inofensiva que simula daños
34594	5	Dialer/Termiqmyr.J	Cambia la conexión telefónica
34603	3	Trj/Makha.AA	Descarga otros programas maliciosos
34633	2	W32/Makha.C	Gusano de mensajería instantánea
34665	5	Dialer/Makha.N	Marca números de tarificación especial
34705	6	HackTool/Makha.X	Generador de claves
34727	5	Dialer/Makha.K	Marcador internacional
34755	6	HackTool/Makha.S	Generador de claves
34772	3	Trj/Sargor.M	Roba contraseñas bancarias
34801	1	W32/Sargor.M	Infecta ejecutables
34824	1	W32/Sargor.G	Virus de macro de documentos
34825	5	Dialer/Sargor.S	Cambia la conexión telefónica
34835	5	Dialer/Sargor.AC	Cambia la conexión telefónica
34857	2	W32/Sargor.C	Gusano de mensajería instantánea
34891	4	Joke/Notrexabal.L	Broma inofensiva que simula daños
34907	7	Spyware/Notrexabal.AA	Muestra publicidad no deseada
34924	7	Spyware/Notrexabal.B	Muestra publicidad no deseada
34938	5	Dialer/Ballim.F	Marca números de tarificación especial
34947	3	Trj/Ballim.H	Roba contraseñas bancarias
34981	4	Joke/Thavingal.O	Broma inofensiva que simula daños
34984	7	Spyware/Thavingal.F	Muestra publicidad no deseada
34994	1	W32/Thavingal.M	Infecta ejecutables
35001	3	Trj/Thavingal.X	Descarga otros programas maliciosos
35007	4	Joke/Thavingal.F	Broma inofensiva que simula daños
35024	5	Dialer/Thavingal.G	Marca números de tarificación especial
35035	4	Joke/Gorgal.Z	Mueve el puntero del ratón
35072	7	Spyware/Gorgal.Z	Muestra publicidad no deseada
35077	3	Trj/Gorgal.P	Descarga otros programas maliciosos
35112	6	HackTool/Gorgal.M	Herramienta de ataque remoto
35131	5	Dialer/Maklutolkel.B	Marcador internacional
35154	6	HackTool/Maklutolkel.G	Explorador de puertos
35181	7	Spyware/Maklutolkel.D	Recoge datos de navegación
35197	1	W32/Trida.P	Virus de macro de documentos
35233	6	HackTool/Trida.T	Explorador de puertos
35263	5	Dialer/Trida.N	Marca números de tarificación especial
35291	5	Dialer/Trida.C	Marcador internacional
35302	3	Trj/Trida.F	Roba contraseñas bancarias
35322	6	HackTool/Gorvowenha.D	Explorador de puertos
35362	2	W32/Gorvowenha.AA	Se propaga por correo y redes
35385	3	Trj/Norodrakvex.K	Descarga otros programas maliciosos
35403	7	Spyware/Pesthavin.D	Muestra publicidad no deseada
35417	5	Dialer/Vinfenbalfos.AD	Cambia la conexión telefónica
35437	1	W32/Vinfenbalfos.C	Infecta ejecutables
35451	7	Spyware/Vinfenbalfos.AC	Muestra publicidad no deseada
35472	6	HackTool/Vinfenbalfos.D	Herramienta de ataque remoto
35490	4	Joke/Drixafen.Y	Mueve el puntero del ratón
35515	5	Dialer/Drixafen.B	Cambia la conexión telefónica
35545	7	Spyware/Drixafen.H	Recoge datos de navegación
35556	3	Trj/Drixafen.A	Descarga otros programas maliciosos
35564	6	HackTool/Drixafen.C	Explorador de puertos
35578	2	W32/Nesnotha.T	Se copia en unidades extraíbles
35607	6	HackTool/Nesnotha.R	Generador de claves
35609	5	Dialer/Neslimmir.W	Cambia la conexión telefónica
35614	6	HackTool/Neslimmir.AA	Explorador de puertos
35630	1	W32/Neslimmir.A	Infecta ejecutables
35632	2	W32/Neslimmir.X	Se copia en unidades extraíbles
35642	4	Joke/Trifoszi.P	Broma inofensiva que simula daños
35667	2	W32/Drakno.X	Gusano de mensajería instantánea
35689	1	W32/Drakno.AC	Infecta ejecutables
35707	5	Dialer/Drakno.J	Cambia la conexión telefónica
35713	2	W32/Drakno.AB	Gusano de mensajería instantánea
35751	6	HackTool/Pelpestol.D	Generador de claves
35780	6	HackTool/Pelpestol.E	Generador de claves
35793	5	Dialer/Sarxaxazi.F	Cambia la conexión telefónica
35795	5	Dialer/Sarxaxazi.L	Marcador internacional
35821	1	W32/Sarxaxazi.V	Infecta ejecutables
35841	3	Trj/Sarxaxazi.T	Roba contraseñas bancarias
35870	1	W32/Sarxaxazi.Z	Infecta el sector de arranque
35882	1	W32/Sarxaxazi.L	Virus de macro de documentos
35907	3	Trj/Sulfen.K	Descarga otros programas maliciosos
35908	2	W32/Sulfen.AB	Gusano de mensajería instantánea
35916	5	Dialer/Sulfen.O	Marca números de tarificación especial
35943	5	Dialer/Sulfen.K	Cambia la conexión telefónica
35959	1	W32/Onzo.P	Infecta ejecutables
35962	5	Dialer/Onzo.H	Cambia la conexión telefónica
35964	6	HackTool/Myrvogalur.J	Herramienta de ataque remoto
36004	4	Joke/Myrvogalur.AC	Abre y cierra la bandeja del CD
36011	1	W32/Triziwen.T	Infecta ejecutables
36034	5	Dialer/Tolmaktrizi.AC	Marcador internacional
36045	4	Joke/Tolmaktrizi.D	Abre y cierra la bandeja del CD
36047	4	Joke/Tolmaktrizi.F	Mueve el puntero del ratón
36052	6	HackTool/Trekadri.W	Explorador de puertos
36085	2	W32/Trekadri.O	Se propaga por correo y redes
36115	3	Trj/Trekadri.F	Roba contraseñas bancarias
36134	6	HackTool/Kelsar.R	Generador de claves
36153	7	Spyware/Kelsar.T	Registra las pulsaciones de teclado
36171	3	Trj/Kelsar.AA	Abre una puerta trasera
36202	3	Trj/Kelsar.P	Abre una puerta trasera
36205	4	Joke/Neska.H	Broma inofensiva que simula daños
36244	2	W32/Neska.W	Se copia en unidades extraíbles
36281	6	HackTool/Neska.L	Generador de claves
36300	1	W32/Neska.E	Infecta ejecutables
36321	5	Dialer/Neska.B	Marcador internacional
36342	7	Spyware/Neska.T	Muestra publicidad no deseada
36344	7	Spyware/Fostolvex.W	Recoge datos de navegación
36376	5	Dialer/Fostolvex.X	Marca números de tarificación especial
36406	6	HackTool/Fostolvex.P	Herramienta de ataque remoto
36444	1	W32/Fostolvex.F	Infecta el sector de arranque
36474	4	Joke/Dasarmir.S	Broma inofensiva que simula daños
36498	6	HackTool/Dasarmir.A	Explorador de puertos
36505	2	W32/Vinlim.A	Se copia en unidades extraíbles
36509	3	Trj/Vinlim.H	Roba contraseñas bancarias
36546	6	HackTool/Vinlim.B	Explorador de puertos
36572	7	Spyware/Wenmyr.AC	Registra las pulsaciones de teclado
36610	3	Trj/Wenmyr.F	Roba contraseñas bancarias
36650	5	Dialer/Wenmyr.AA	Cambia la conexión telefónica
36669	2	W32/Wenmyr.L	Gusano de mensajería instantánea
36702	4	Joke/Wenmyr.AC	Abre y cierra la bandeja del CD
36709	4	Joke/Dadarik.K	Abre y cierra la bandeja del CD
36745	7	Spyware/Dadarik.B	Recoge datos de navegación
36761	7	Spyware/Maktrelanlu.AB	Muestra publicidad no deseada
36797	3	Trj/Maktrelanlu.V	Descarga otros programas maliciosos
36821	1	W32/Tredrakdraktha.R	Infecta ejecutables
36827	7	Spyware/Tredrakdraktha.AB	Registra las pulsaciones de teclado
36848	4	Joke/Tredrakdraktha.I	Broma inofensiva que simula daños
36882	5	Dialer/Tredrakdraktha.P	Marca números de tarificación especial
36889	2	W32/Tredrakdraktha.A	Gusano de mensajería instantánea
36897	3	Trj/Dabre.U	Descarga otros programas maliciosos
36926	1	W32/Dabre.Y	Virus de macro de documentos
36963	7	Spyware/Dabre.E	Registra las pulsaciones de teclado
36979	6	HackTool/Dabre.H	Explorador de puertos
37017	2	W32/Dabre.U	Se copia en unidades extraíbles
37019	3	Trj/Miqmak.P	Descarga otros programas maliciosos
37037	2	W32/Makbex.M	Se propaga por correo y redes
37064	1	W32/Makbex.Q	Infecta ejecutables
37100	5	Dialer/Makbex.X	Marca números de tarificación especial
37130	2	W32/Vinoblulim.W	Se copia en unidades extraíbles
37149	7	Spyware/Vinoblulim.D	Recoge datos de navegación
37187	3	Trj/Vinoblulim.L	Descarga otros programas maliciosos
37193	3	Trj/Daonrodo.N	Abre una puerta trasera
37209	2	W32/Daonrodo.U	Gusano de mensajería instantánea
37210	3	Trj/Daonrodo.G	Descarga otros programas maliciosos
37228	7	Spyware/Daonrodo.E	Recoge datos de navegación
37240	1	W32/Daonrodo.AB	Infecta ejecutables
37279	1	W32/Pelpesfoson.T	Infecta el sector de arranque
37296	3	Trj/Pelpesfoson.AD	Descarga otros programas maliciosos
37322	4	Joke/Pelpesfoson.F	Broma inofensiva que simula daños
37353	1	W32/Pelpesfoson.K	Infecta el sector de arranque
37378	7	Spyware/Pelpesfoson.S	Registra las pulsaciones de teclado
37410	1	W32/Pelpesfoson.M	Virus de macro de documentos
37419	5	Dialer/Maktol.AD	Cambia la conexión telefónica
37436	2	W32/Maktol.V	Se copia en unidades extraíbles
37461	4	Joke/Maktol.O	Abre y cierra la bandeja del CD
37483	1	W32/Maktol.R	Virus de macro de documentos
37485	4	Joke/Maktol.AA	Abre y cierra la bandeja del CD
37498	4	Joke/Myrqua.AD	Abre y cierra la bandeja del CD
37513	2	W32/Baltha.AB	Gusano de mensajería instantánea
37533	2	W32/Baltha.G	Se copia en unidades extraíbles
37551	5	Dialer/Baltha.I	Marcador internacional
37569	3	Trj/Baltha.AC	Roba contraseñas bancarias
37577	6	HackTool/Halimro.E	Explorador de puertos
37585	7	Spyware/Halimro.J	Recoge datos de navegación
37599	5	Dialer/Halimro.AA	Marcador internacional
37607	4	Joke/Nesdri.A	Abre y cierra la bandeja del CD
37628	3	Trj/Nesdri.W	Abre una puerta trasera
37665	4	Joke/Nesdri.B	Abre y cierra la bandeja del CD
37683	6	HackTool/Nesdri.S	Generador de claves
37707	4	Joke/Foskelno.AA	Mueve el puntero del ratón
37746	7	Spyware/Foskelno.U	Recoge datos de navegación
37768	3	Trj/Foskelno.Q	Descarga otros programas maliciosos
37791	3	Trj/Foskelno.AB	Descarga otros programas maliciosos
37806	7	Spyware/Foskelno.W	Muestra publicidad no deseada
37844	5	Dialer/Foskelno.Z	Marca números de tarificación especial
37852	2	W32/Peslangal.X	Se copia en unidades extraíbles
37892	6	HackTool/Peslangal.AD	Generador de claves
37927	2	W32/Drimirur.D	Se copia en unidades extraíbles
37954	5	Dialer/Drimirur.V	Cambia la conexión telefónica
37969	2	W32/Drimirur.S	Se propaga por correo y redes
37970	7	Spyware/Kazorikfos.O	Registra las pulsaciones de teclado
37998	5	Dialer/Kazorikfos.AA	Marca números de tarificación especial
38021	4	Joke/Kazorikfos.Q	Mueve el puntero del ratón
38035	5	Dialer/Kazorikfos.AC	Marcador internacional
38074	5	Dialer/Vintha.L	Cambia la conexión telefónica
38090	6	HackTool/Vintha.K	Herramienta de ataque remoto
38101	5	Dialer/Vintha.E	Cambia la conexión telefónica
38130	7	Spyware/Vintha.B	Muestra publicidad no deseada
38166	6	HackTool/Limxafen.Y	Generador de claves
38178	3	Trj/Limxafen.N	Roba contraseñas bancarias
38189	4	Joke/Limxafen.AB	Broma inofensiva que simula daños
38212	6	HackTool/Limxafen.G	Herramienta de ataque remoto
38232	5	Dialer/Nozovin.U	Marca números de tarificación especial
38258	3	Trj/Nozovin.K	Abre una puerta trasera
38291	7	Spyware/Urfenxa.E	Recoge datos de navegación
38323	1	W32/Urfenxa.Y	Infecta el sector de arranque
38334	2	W32/Urfenxa.H	Gusano de mensajería instantánea
38358	1	W32/Miqmyr.M	Infecta ejecutables
38375	7	Spyware/Miqmyr.S	Muestra publicidad no deseada
38377	7	Spyware/Miqmyr.N	Registra las pulsaciones de teclado
38415	1	W32/Miqmyr.D	Virus de macro de documentos
38442	5	Dialer/Miqmyr.N	Marca números de tarificación especial
38452	4	Joke/Sullan.V	Abre y cierra la bandeja del CD
38476	5	Dialer/Limbalmyr.W	Marcador internacional
38509	4	Joke/Limbalmyr.G	Broma inofensiva que simula daños
38523	1	W32/Thatha.L	Infecta el sector de arranque
38528	7	Spyware/Thatha.J	Muestra publicidad no deseada
38558	3	Trj/Thatha.F	Abre una puerta trasera
38581	2	W32/Limkatremir.Q	Gusano de mensajería instantánea
38592	3	Trj/Limkatremir.I	Descarga otros programas maliciosos
38616	1	W32/Limkatremir.L	Virus de macro de documentos
38636	7	Spyware/Limkatremir.O	Registra las pulsaciones de teclado
38664	3	Trj/Limkatremir.P	Roba contraseñas bancarias
38687	4	Joke/Limkatremir.E	Mueve el puntero del ratón
38699	3	Trj/Drakob.J	Roba contraseñas bancarias
38725	4	Joke/Drakob.U	Abre y cierra la bandeja del CD
38733	6	HackTool/Drakob.AB	Generador de claves
38771	2	W32/Drakob.M	Gusano de mensajería instantánea
38802	7	Spyware/Drakob.O	Registra las pulsaciones de teclado
38825	3	Trj/Nobrekellim.N	Roba contraseñas bancarias
38838	2	W32/Nobrekellim.S	Se propaga por correo y redes
38856	5	Dialer/Nobrekellim.E	Marca números de tarificación especial
38892	4	Joke/Ontre.X	Mueve el puntero del ratón
38901	1	W32/Ontre.P	Infecta ejecutables
38940	2	W32/Ontre.E	Se copia en unidades extraíbles
38960	6	HackTool/Ontre.AA	Explorador de puertos
39000	2	W32/Ontre.Q	Gusano de mensajería instantánea
39024	2	W32/Gorfosrikmak.AD	Gusano de mensajería instantánea
39036	5	Dialer/Gorfosrikmak.B	Cambia la conexión telefónica
39072	6	HackTool/Lanlim.E	Explorador de puertos
39100	4	Joke/Lanlim.AB	Abre y cierra la bandeja del CD
39112	3	Trj/Bexmyrsul.Y	Descarga otros programas maliciosos
39113	6	HackTool/Bexmyrsul.S	Generador de claves
39130	1	W32/Bexmyrsul.H	Infecta el sector de arranque
39139	5	Dialer/Voxaquado.K	Cambia la conexión telefónica
39152	7	Spyware/Voxaquado.C	Muestra publicidad no deseada
39192	5	Dialer/Voxaquado.F	Marcador internacional
39202	5	Dialer/Fosvexur.S	Marca números de tarificación especial
39203	2	W32/Fosvexur.W	Gusano de mensajería instantánea
39219	4	Joke/Drakwenvinbex.M	Abre y cierra la bandeja del CD
39253	6	HackTool/Drakwenvinbex.L	Generador de claves
39271	1	W32/Drakwenvinbex.AC	Infecta el sector de arranque
39292	2	W32/Drakwenvinbex.Y	Se copia en unidades extraíbles
39310	5	Dialer/Drakwenvinbex.E	Marca números de tarificación especial
39331	6	HackTool/Drakwenvinbex.S	Explorador de puertos
39367	6	HackTool/Brelu.X	Explorador de puertos
39389	5	Dialer/Brelu.Y	Marca números de tarificación especial
39405	3	Trj/Brelu.AB	Roba contraseñas bancarias
39418	4	Joke/Nogalka.Z	Mueve el puntero del ratón
39436	3	Trj/Nogalka.M	Descarga otros programas maliciosos
39441	1	W32/Nogalka.K	Infecta ejecutables
39457	4	Joke/Nogalka.G	Broma inofensiva que simula daños
39461	3	Trj/Nogalka.C	Descarga otros programas maliciosos
39472	4	Joke/Nogalka.Q	Abre y cierra la bandeja del CD
39496	1	W32/Vextrisul.M	Virus de macro de documentos
39499	2	W32/Wenda.I	Gusano de mensajería instantánea
39507	6	HackTool/Wenda.E	Explorador de puertos
39522	4	Joke/Wenda.G	Abre y cierra la bandeja del CD
39535	5	Dialer/Vexter.V	Cambia la conexión telefónica
39573	6	HackTool/Vexter.Z	Herramienta de ataque remoto
39613	1	W32/Wenmyrbex.M	Infecta el sector de arranque
39618	1	W32/Wenmyrbex.F	Infecta ejecutables
39628	5	Dialer/Wenmyrbex.C	Marcador internacional
39632	2	W32/Wenmyrbex.J	Gusano de mensajería instantánea
39645	4	Joke/Wenmyrbex.M	Broma inofensiva que simula daños
39677	4	Joke/Wenmyrbex.C	Abre y cierra la bandeja del CD
39688	4	Joke/Peltolmiqmyr.B	Abre y cierra la bandeja del CD
39697	4	Joke/Peltolmiqmyr.H	Abre y cierra la bandeja del CD
39729	3	Trj/Peltolmiqmyr.C	Descarga otros programas maliciosos
39761	5	Dialer/Peltolmiqmyr.B	Marca números de tarificación especial
39785	1	W32/Terno.AC	Infecta ejecutables
39811	5	Dialer/Terno.T	Marca números de tarificación especial
39847	3	Trj/Terno.N	Descarga otros programas maliciosos
39848	1	W32/Terno.O	Infecta ejecutables
39857	3	Trj/Terno.V	Descarga otros programas maliciosos
39872	1	W32/Terno.AC	Virus de macro de documentos
39874	3	Trj/Vobalon.AC	Abre una puerta trasera
39895	2	W32/Vobalon.R	Se propaga por correo y redes
39930	7	Spyware/Myrfenvex.AD	Muestra publicidad no deseada
39941	6	HackTool/Myrfenvex.U	Explorador de puertos
39967	4	Joke/Myrfenvex.K	Mueve el puntero del ratón
39982	1	W32/Myrfenvex.X	Infecta ejecutables
39997	3	Trj/Pelgal.Q	Roba contraseñas bancarias
40019	6	HackTool/Pelgal.AA	Herramienta de ataque remoto
40055	3	Trj/Rikdosul.AC	Descarga otros programas maliciosos
40075	5	Dialer/Rikdosul.AA	Cambia la conexión telefónica
40077	5	Dialer/Rikdosul.H	Marcador internacional
40084	3	Trj/Rikdosul.T	Abre una puerta trasera
40116	6	HackTool/Rikdosul.L	Generador de claves
40118	4	Joke/Rikdosul.L	Broma inofensiva que simula daños
40120	5	Dialer/Terbalmiqvex.V	Marcador internacional
40160	6	HackTool/Terbalmiqvex.M	Herramienta de ataque remoto
40181	7	Spyware/Nozosar.R	Registra las pulsaciones de teclado
40206	1	W32/Sulsultre.F	Infecta ejecutables
40241	6	HackTool/Sulsultre.S	Generador de claves
40251	4	Joke/Tolrikfen.Q	Abre y cierra la bandeja del CD
40289	1	W32/Tolrikfen.AA	Infecta el sector de arranque
40312	1	W32/Tolrikfen.U	Infecta el sector de arranque
40318	5	Dialer/Tolrikfen.C	Marca números de tarificación especial
40329	7	Spyware/Pesquatol.J	Recoge datos de navegación
40344	7	Spyware/Pesquatol.C	Muestra publicidad no deseada
40356	6	HackTool/Pesquatol.S	Generador de claves
40374	6	HackTool/Vinfenwenrik.T	Herramienta de ataque remoto
40400	6	HackTool/Vinfenwenrik.G	Herramienta de ataque remoto
40401	1	W32/Vinfenwenrik.A	Virus de macro de documentos
40421	5	Dialer/Driobdaon.V	Marcador internacional
40438	1	W32/Driobdaon.C	Virus de macro de documentos
40455	2	W32/Vindrida.M	Se propaga por correo y redes
40466	5	Dialer/Vindrida.M	Cambia la conexión telefónica
40482	4	Joke/Vindrida.I	Broma inofensiva que simula daños
40486	6	HackTool/Vindrida.A	Generador de claves
40514	1	W32/Miqnoobtha.AA	Virus de macro de documentos
40530	2	W32/Miqnoobtha.U	Se propaga por correo y redes
40540	3	Trj/Miqnoobtha.AB	Abre una puerta trasera
40558	6	HackTool/Terrikob.M	Generador de claves
40593	2	W32/Terrikob.B	Gusano de mensajería instantánea
40613	6	HackTool/Halu.A	Generador de claves
40629	2	W32/Halu.J	Se copia en unidades extraíbles
40653	6	HackTool/Halu.V	Explorador de puertos
40692	5	Dialer/Miqmirmiq.Q	Marcador internacional
40713	7	Spyware/Miqmirmiq.O	Recoge datos de navegación
40741	3	Trj/Miqmirmiq.C	Roba contraseñas bancarias
40752	3	Trj/Miqmirmiq.U	Abre una puerta trasera
40771	4	Joke/Miqmirmiq.E	Abre y cierra la bandeja del CD
40804	2	W32/Kaharik.L	Gusano de mensajería instantánea
40842	4	Joke/Kaharik.AB	Mueve el puntero del ratón
40864	3	Trj/Kaharik.P	Abre una puerta trasera
40895	4	Joke/Drifosdrakwen.U	Abre y cierra la bandeja del CD
40900	6	HackTool/Drifosdrakwen.AA	Generador de claves
40912	5	Dialer/Drifosdrakwen.G	Marca números de tarificación especial
40947	5	Dialer/Drifosdrakwen.J	Cambia la conexión telefónica
40983	5	Dialer/Drifosdrakwen.AA	Marcador internacional
41007	1	W32/Drifosdrakwen.X	Virus de macro de documentos
41040	6	HackTool/Nestre.X	Herramienta de ataque remoto
41052	1	W32/Nestre.S	Virus de macro de documentos
41082	2	W32/Pester.V	Se copia en unidades extraíbles
41087	1	W32/Pester.AD	Infecta ejecutables
41088	6	HackTool/Pester.N	Explorador de puertos
41113	2	W32/Pester.F	Se copia en unidades extraíbles
41119	5	Dialer/Pester.R	Cambia la conexión telefónica
41152	7	Spyware/Pester.AA	Registra las pulsaciones de teclado
41185	1	W32/Mirgal.P	Infecta el sector de arranque
41201	6	HackTool/Mirgal.T	Herramienta de ataque remoto
41223	6	HackTool/Mirgal.U	Herramienta de ataque remoto
41256	3	Trj/Mirgal.P	Abre una puerta trasera
41258	6	HackTool/Pelquabex.D	Explorador de puertos
41290	7	Spyware/Pelquabex.X	Muestra publicidad no deseada
41307	4	Joke/Pelquabex.R	Mueve el puntero del ratón
41347	5	Dialer/Drakdri.K	Marcador internacional
41361	1	W32/Drakdri.F	Virus de macro de documentos
41395	2	W32/Drakdri.C	Se copia en unidades extraíbles
41397	4	Joke/Drakdri.F	Mueve el puntero del ratón
41411	6	HackTool/Quafenondrak.U	Explorador de puertos
41413	4	Joke/Quafenondrak.AB	Abre y cierra la bandeja del CD
41446	2	W32/Quafenondrak.AB	Gusano de mensajería instantánea
41452	1	W32/Quafenondrak.N	Virus de macro de documentos
41476	1	W32/Quafenondrak.V	Infecta ejecutables
41496	6	HackTool/Quafenondrak.N	Explorador de puertos
41511	5	Dialer/Lumiqzo.AC	Cambia la conexión telefónica
41523	6	HackTool/Lumiqzo.U	Generador de claves
41560	7	Spyware/Lumiqzo.H	Muestra publicidad no deseada
41596	2	W32/Lumiqzo.J	Gusano de mensajería instantánea
41626	2	W32/Lumiqzo.N	Se copia en unidades extraíbles
41666	1	W32/Lumiqzo.C	Infecta ejecutables
41682	7	Spyware/Breterter.J	Recoge datos de navegación
41722	2	W32/Breterter.Z	Gusano de mensajería instantánea
41735	6	HackTool/Breterter.AC	Explorador de puertos
41757	3	Trj/Breterter.AA	Abre una puerta trasera
41777	5	Dialer/Breterter.Q	Cambia la conexión telefónica
41804	4	Joke/Breterter.A	Broma inofensiva que simula daños
41837	3	Trj/Zirowen.X	Abre una puerta trasera
41871	1	W32/Miqfenno.H	Infecta ejecutables
41878	2	W32/Miqfenno.W	Se propaga por correo y redes
41911	4	Joke/Miqfenno.B	Mueve el puntero del ratón
41926	6	HackTool/Miqfenno.Z	Generador de claves
41953	4	Joke/Miqfenno.N	Broma inofensiva que simula daños
41975	3	Trj/Miqfenno.W	Abre una puerta trasera
42004	7	Spyware/Onxa.G	Recoge datos de navegación
42028	5	Dialer/Onxa.Q	Cambia la conexión telefónica
42047	4	Joke/Onxa.A	Abre y cierra la bandeja del CD
42073	7	Spyware/Breda.K	Recoge datos de navegación
42113	1	W32/Breda.H	Infecta ejecutables
42117	6	HackTool/Havotha.Q	Explorador de puertos
42153	5	Dialer/Havotha.T	Cambia la conexión telefónica
42190	4	Joke/Havotha.L	Mueve el puntero del ratón
42221	4	Joke/Havotha.H	Broma inofensiva que simula daños
42232	4	Joke/Havotha.L	Broma inofensiva que simula daños
42238	3	Trj/Triro.V	Roba contraseñas bancarias
42263	3	Trj/Triro.G	Roba contraseñas bancarias
42302	5	Dialer/Triro.T	Marcador internacional
42336	7	Spyware/Triro.R	Muestra publicidad no deseada
42362	3	Trj/Zibreter.M	Descarga otros programas maliciosos
42371	6	HackTool/Zibreter.AA	Explorador de puertos
42372	4	Joke/Zibreter.M	Abre y cierra la bandeja del CD
42404	5	dIALER/vODOSAR.g	Cambia la conexión telefónica
42441	6	HackTool/Zibreter.J	Herramienta de ataque remoto
42471	2	W32/Zibreter.F	Se propaga por correo y redes
42500	3	Trj/Trifoster.V	Roba contraseñas bancarias
42522	1	W32/Trifoster.P	Virus de macro de documentos
42524	3	Trj/Trifoster.U	Descarga otros programas maliciosos
42542	7	Spyware/Trifoster.M	Muestra publicidad no deseada
42570	3	Trj/Trifoster.AD	Roba contraseñas bancarias
42578	6	HackTool/Trifoster.L	Explorador de puertos
42601	2	W32/Dolan.AB	Se copia en unidades extraíbles
42618	3	Trj/Dolan.S	Abre una puerta trasera
42633	2	W32/Vinsartol.X	Se propaga por correo y redes
42669	2	W32/Vinsartol.T	Se copia en unidades extraíbles
42674	2	W32/Vinsartol.X	Se propaga por correo y redes
42685	1	W32/Obzimak.V	Virus de macro de documentos
42690	6	HackTool/Obzimak.G	Herramienta de ataque remoto
42697	1	W32/Obzimak.M	Infecta ejecutables
42698	2	W32/Obzimak.AC	Gusano de mensajería instantánea
42727	7	Spyware/Obzimak.H	Muestra publicidad no deseada
42754	6	HackTool/Treurmak.U	Explorador de puertos
42789	1	W32/Pelno.K	Infecta el sector de arranque
42798	6	HackTool/Pelno.M	Generador de claves
42838	5	Dialer/Rolanfos.AA	Cambia la conexión telefónica
42857	6	HackTool/Sarnes.P	Herramienta de ataque remoto
42861	6	HackTool/Sarnes.O	Generador de claves
42868	1	W32/Sarnes.H	Infecta ejecutables
42902	5	Dialer/Sarnes.H	Marcador internacional
42940	6	HackTool/Sarnes.H	Herramienta de ataque remoto
42965	1	W32/Sarnes.V	Infecta el sector de arranque
42969	3	Trj/Fenlugorbal.Q	Roba contraseñas bancarias
42996	1	W32/Fenlugorbal.L	Infecta el sector de arranque
43036	5	Dialer/Pesdripestri.J	Marcador internacional
43046	1	W32/Pesdripestri.B	Infecta el sector de arranque
43086	1	W32/Pesdripestri.M	Infecta el sector de arranque
43096	5	Dialer/Pesdripestri.Z	Cambia la conexión telefónica
43132	7	Spyware/Pesdripestri.J	Registra las pulsaciones de teclado
43152	5	Dialer/Maktol.O	Cambia la conexión telefónica
43170	5	Dialer/Maktol.P	Marcador internacional
43179	2	W32/Zobex.E	Se copia en unidades extraíbles
43207	3	Trj/Zobex.R	Descarga otros programas maliciosos
43230	2	W32/Zobex.O	Gusano de mensajería instantánea
43233	3	Trj/Daurnes.V	Roba contraseñas bancarias
43258	4	Joke/Daurnes.P	Broma inofensiva que simula daños
43296	7	Spyware/Daurnes.F	Registra las pulsaciones de teclado
43315	7	Spyware/Daurnes.AB	Recoge datos de navegación
43348	5	Dialer/Daurnes.B	Marca números de tarificación especial
43351	2	W32/Daurnes.K	Se propaga por correo y redes
43365	5	Dialer/Nourzofos.Y	Cambia la conexión telefónica
43390	7	Spyware/Nourzofos.J	Registra las pulsaciones de teclado
43399	3	Trj/Nourzofos.AB	Descarga otros programas maliciosos
43417	2	W32/Nourzofos.AC	Se propaga por correo y redes
43449	2	W32/Nourzofos.X	Se copia en unidades extraíbles
43484	6	HackTool/Sulon.Y	Generador de claves
43492	6	HackTool/Sulon.D	Generador de claves
43519	2	W32/Sulon.S	Se propaga por correo y redes
43531	4	Joke/Sulon.B	Abre y cierra la bandeja del CD
43545	2	W32/Sulon.F	Se propaga por correo y redes
43573	7	Spyware/Sulon.D	Recoge datos de navegación
43589	1	W32/Quakellim.M	Virus de macro de documentos
43599	5	Dialer/Lufos.B	Marca números de tarificación especial
43618	3	Trj/Lufos.AC	Descarga otros programas maliciosos
43628	5	Dialer/Lufos.AA	Marca números de tarificación especial
43668	2	W32/Rikkamiq.K	Se propaga por correo y redes
43708	7	Spyware/Rikdri.X	Registra las pulsaciones de teclado
43712	4	Joke/Rikdri.R	Mueve el puntero del ratón
43726	7	Spyware/Rikdri.M	Registra las pulsaciones de teclado
43750	2	W32/Rikdri.T	Se copia en unidades extraíbles
43751	6	HackTool/Rikdri.M	Generador de claves
43760	5	Dialer/Rikdri.X	Cambia la conexión telefónica
43769	7	Spyware/Limrolimha.O	Recoge datos de navegación
43778	2	W32/Limrolimha.Q	Se propaga por correo y redes
43814	1	W32/Limrolimha.AA	Infecta ejecutables
43854	7	Spyware/Limrolimha.S	Registra las pulsaciones de teclado
43860	4	Joke/Limrolimha.T	Broma inofensiva que simula daños
43868	6	HackTool/Limrolimha.N	Explorador de puertos
43905	6	HackTool/Havinlu.J	Generador de claves
43933	7	Spyware/Havinlu.M	Registra las pulsaciones de teclado
43952	5	Dialer/Havinlu.P	Marcador internacional
43990	6	HackTool/Havinlu.P	Explorador de puertos
44011	4	Joke/Havinlu.AA	Broma inofensiva que simula daños
44017	2	W32/Havinlu.M	Gusano de mensajería instantánea
44023	5	Dialer/Rikvinzimir.L	Marcador internacional
44055	2	W32/Rikvinzimir.F	Se copia en unidades extraíbles
44069	4	Joke/Rikvinzimir.U	Abre y cierra la bandeja del CD
44102	2	W32/Rikvinzimir.W	Gusano de mensajería instantánea
44117	5	Dialer/Rikvinzimir.X	Marcador internacional
44141	4	Joke/Roobvo.G	Broma inofensiva que simula daños
44163	6	HackTool/Roobvo.X	Generador de claves
44200	6	HackTool/Roobvo.A	Explorador de puertos
44203	3	Trj/Roobvo.C	Abre una puerta trasera
44206	4	Joke/Brebal.H	Mueve el puntero del ratón
44225	1	W32/Brebal.P	Virus de macro de documentos
44247	3	Trj/Brebal.V	Roba contraseñas bancarias
44249	7	Spyware/Brebal.Z	Registra las pulsaciones de teclado
44274	2	W32/Brebal.R	Se copia en unidades extraíbles
44300	3	Trj/Onfenwen.H	Abre una puerta trasera
44327	1	W32/Lugalro.O	Infecta el sector de arranque
44361	1	W32/Lugalro.Q	Infecta el sector de arranque
44387	6	HackTool/Karik.T	Generador de claves
44413	2	W32/Karik.H	Gusano de mensajería instantánea
44437	3	Trj/Karik.W	Abre una puerta trasera
44458	5	Dialer/Karik.H	Marcador internacional
44466	3	Trj/Landrak.Y	Descarga otros programas maliciosos
44501	1	W32/Kamiqgortol.B	Infecta ejecutables
44524	2	W32/Kamiqgortol.E	Gusano de mensajería instantánea
44544	4	Joke/Kamiqgortol.C	Abre y cierra la bandeja del CD
44555	6	HackTool/Kamiqgortol.O	Herramienta de ataque remoto
44564	7	Spyware/Bexfosfoswen.X	Recoge datos de navegación
44586	4	Joke/Kavindrak.R	Abre y cierra la bandeja del CD
44592	5	Dialer/Kavindrak.H	Marcador internacional
44604	2	W32/Galgor.Y	Se copia en unidades extraíbles
44631	4	Joke/Galgor.A	Broma inofensiva que simula daños
44636	7	Spyware/Galgor.AC	Recoge datos de navegación
44670	4	Joke/Galgor.X	Broma inofensiva que simula daños
44672	4	Joke/Bexdadrakkel.N	Abre y cierra la bandeja del CD
44678	7	Spyware/Makvex.M	Recoge datos de navegación
44681	7	Spyware/Miqroon.D	Muestra publicidad no deseada
44698	2	W32/Miqroon.S	Se copia en unidades extraíbles
44722	7	Spyware/Miqroon.T	Recoge datos de navegación
44753	2	W32/Miqroon.A	Gusano de mensajería instantánea
44781	5	Dialer/Vinmyrdrak.H	Marca números de tarificación especial
44790	3	Trj/Vinmyrdrak.AA	Roba contraseñas bancarias
44819	7	Spyware/Vinmyrdrak.B	Muestra publicidad no deseada
44823	3	Trj/Vinmyrdrak.T	Descarga otros programas maliciosos
44835	6	HackTool/Terontha.C	Generador de claves
44856	2	W32/Drimirrikno.AA	Se propaga por correo y redes
44874	1	W32/Drimirrikno.U	Virus de macro de documentos
44877	7	Spyware/Drimirrikno.I	Muestra publicidad no deseada
44906	2	W32/Rosullan.K	Gusano de mensajería instantánea
44928	7	Spyware/Rosullan.AB	Muestra publicidad no deseada
44961	7	Spyware/Rosullan.P	Recoge datos de navegación
45000	4	Joke/Rosullan.A	Abre y cierra la bandeja del CD
45019	5	Dialer/Rosullan.E	Cambia la conexión telefónica
45042	3	Trj/Rosullan.U	Roba contraseñas bancarias
45069	4	Joke/Obthavofen.H	Mueve el puntero del ratón
45075	4	Joke/Obthavofen.U	Mueve el puntero del ratón
45084	4	Joke/Obthavofen.AD	Broma inofensiva que simula daños
45087	7	Spyware/Thamirlannes.N	Recoge datos de navegación
45090	2	W32/Thamirlannes.P	Se propaga por correo y redes
45122	1	W32/Thamirlannes.K	Infecta el sector de arranque
45129	3	Trj/Thamirlannes.Z	Roba contraseñas bancarias
45151	2	W32/Drimyr.U	Se propaga por correo y redes
45168	1	W32/Drimyr.C	Infecta ejecutables
45182	2	W32/Drimyr.D	Gusano de mensajería instantánea
45198	7	Spyware/Treobmir.E	Recoge datos de navegación
45224	4	Joke/Treobmir.AA	Abre y cierra la bandeja del CD
45234	2	W32/Treobmir.V	Gusano de mensajería instantánea
45249	1	W32/Treobmir.L	Infecta el sector de arranque
45279	6	HackTool/Treobmir.E	Generador de claves
45286	3	Trj/Sarfenzoob.AD	Abre una puerta trasera
45317	2	W32/Quatre.B	Se copia en unidades extraíbles
45321	2	W32/Quatre.M	Se copia en unidades extraíbles
45325	7	Spyware/Quatre.C	Registra las pulsaciones de teclado
45351	4	Joke/Quatre.E	Mueve el puntero del ratón
45368	3	Trj/Quatre.L	Descarga otros programas maliciosos
45377	6	HackTool/Quatre.F	Explorador de puertos
45393	6	HackTool/Gorbretol.X	Generador de claves
45424	2	W32/Gorbretol.B	Gusano de mensajería instantánea
45429	4	Joke/Gorbretol.AA	Broma inofensiva que simula daños
45466	1	W32/Gorbretol.V	Infecta el sector de arranque
45493	4	Joke/Peswendawen.H	Mueve el puntero del ratón
45522	6	HackTool/Peswendawen.A	Herramienta de ataque remoto
45536	3	Trj/Peswendawen.Y	Roba contraseñas bancarias
45558	7	Spyware/Peswendawen.N	Registra las pulsaciones de teclado
45597	3	Trj/Peswendawen.Z	Abre una puerta trasera
45615	7	Spyware/Drakdrakzo.AD	Muestra publicidad no deseada
45651	6	HackTool/Drakdrakzo.K	Explorador de puertos
45690	3	Trj/Drakdrakzo.P	Roba contraseñas bancarias
45722	6	HackTool/Sarkagor.AC	Explorador de puertos
45758	5	Dialer/Sarkagor.U	Cambia la conexión telefónica
45780	6	HackTool/Sarkagor.I	Generador de claves
45811	6	HackTool/Sarkagor.O	Herramienta de ataque remoto
45842	7	Spyware/Sarkagor.R	Registra las pulsaciones de teclado
45851	7	Spyware/Sarkagor.C	Muestra publicidad no deseada
45879	4	Joke/Sarda.AA	Mueve el puntero del ratón
45915	3	Trj/Sarda.N	Abre una puerta trasera
45927	2	W32/Trelan.AA	Se propaga por correo y redes
45963	2	W32/Trelan.K	Se copia en unidades extraíbles
45964	3	Trj/Trelan.AC	Abre una puerta trasera
45967	2	W32/Miqdri.AC	Se copia en unidades extraíbles
45983	6	HackTool/Miqdri.Y	Generador de claves
45994	4	Joke/Miqdri.Q	Broma inofensiva que simula daños
45996	4	Joke/Breha.M	Mueve el puntero del ratón
46027	7	Spyware/Breha.M	Muestra publicidad no deseada
46058	5	Dialer/Breha.D	Cambia la conexión telefónica
46076	5	Dialer/Breha.AA	Cambia la conexión telefónica
46106	4	Joke/Sargorbal.Z	Broma inofensiva que simula daños
46127	2	W32/Sargorbal.C	Se propaga por correo y redes
46148	7	Spyware/Rovexmyr.C	Muestra publicidad no deseada
46178	7	Spyware/Rovexmyr.O	Muestra publicidad no deseada
46187	6	HackTool/Rovexmyr.H	Herramienta de ataque remoto
46205	4	Joke/Balfos.H	Abre y cierra la bandeja del CD
46234	5	Dialer/Balfos.J	Marca números de tarificación especial
46257	3	Trj/Balfos.V	Descarga otros programas maliciosos
46269	5	Dialer/Balfos.C	Marca números de tarificación especial
46280	6	HackTool/Balfos.I	Herramienta de ataque remoto
46320	7	Spyware/Makdamiqmak.AC	Recoge datos de navegación
46352	2	W32/Urvo.Y	Se propaga por correo y redes
46386	6	HackTool/Urvo.R	Generador de claves
46413	2	W32/Urvo.AA	Se copia en unidades extraíbles
46444	5	Dialer/Urvo.Y	Cambia la conexión telefónica
46480	6	HackTool/Urvo.F	Explorador de puertos
46494	7	Spyware/Thawenonfen.A	Recoge datos de navegación
46499	3	Trj/Thawenonfen.E	Abre una puerta trasera
46522	5	Dialer/Thawenonfen.A	Cambia la conexión telefónica
46539	1	W32/Urtha.F	Infecta ejecutables
46570	2	W32/Sarkellim.H	Gusano de mensajería instantánea
46584	1	W32/Sarkellim.D	Virus de macro de documentos
46623	6	HackTool/Kazimakwen.AA	Herramienta de ataque remoto
46640	1	W32/Kazimakwen.P	Infecta ejecutables
46662	5	Dialer/Kazimakwen.H	Cambia la conexión telefónica
46679	3	Trj/Kazimakwen.N	Abre una puerta trasera
46714	7	Spyware/Urkellanur.AC	Muestra publicidad no deseada
46742	7	Spyware/Urkellanur.Y	Muestra publicidad no deseada
46771	1	W32/Urkellanur.H	Virus de macro de documentos
46811	6	HackTool/Urkellanur.S	Herramienta de ataque remoto
46824	2	W32/Urkellanur.T	Se copia en unidades extraíbles
46862	4	Joke/Landado.AB	Broma inofensiva que simula daños
46870	1	W32/Landado.D	Infecta ejecutables
46878	6	HackTool/Landado.X	Explorador de puertos
46897	2	W32/Lufosthalim.S	Gusano de mensajería instantánea
46911	5	Dialer/Lufosthalim.R	Cambia la conexión telefónica
46919	7	Spyware/Lufosthalim.T	Recoge datos de navegación
46938	6	HackTool/Lufosthalim.A	Generador de claves
46977	1	W32/Lanzilanwen.K	Infecta el sector de arranque
46999	7	Spyware/Lanzilanwen.F	Registra las pulsaciones de teclado
47010	3	Trj/Lanzilanwen.AC	Descarga otros programas maliciosos
47021	2	W32/Lanzilanwen.A	Gusano de mensajería instantánea
47038	1	W32/Lanzilanwen.P	Infecta el sector de arranque
47047	4	Joke/Tharikbal.D	Mueve el puntero del ratón
47087	6	HackTool/Tharikbal.N	Generador de claves
47091	7	Spyware/Dobre.T	Registra las pulsaciones de teclado
47123	7	Spyware/Trelim.L	Recoge datos de navegación
47146	5	Dialer/Trelim.J	Cambia la conexión telefónica
47175	4	Joke/Trelim.D	Broma inofensiva que simula daños
47178	5	Dialer/Trelim.Z	Marca números de tarificación especial
47215	6	HackTool/Trelim.R	Generador de claves
47232	1	W32/Rogorkado.V	Infecta el sector de arranque
47272	6	HackTool/Rogorkado.D	Herramienta de ataque remoto
47283	4	Joke/Wenrikmiqzo.AD	Abre y cierra la bandeja del CD
47311	7	Spyware/Wenrikmiqzo.AA	Recoge datos de navegación
47346	1	W32/Wenrikmiqzo.F	Virus de macro de documentos
47374	7	Spyware/Vinon.A	Muestra publicidad no deseada
47378	4	Joke/Vinon.S	Broma inofensiva que simula daños
47400	3	Trj/Vinon.Z	Roba contraseñas bancarias
47412	1	W32/Vinon.M	Infecta ejecutables
47415	3	Trj/Vinon.AA	Descarga otros programas maliciosos
47422	2	W32/Pelonmir.AA	Gusano de mensajería instantánea
47434	2	W32/Pelonmir.H	Gusano de mensajería instantánea
47468	1	W32/Pelonmir.H	Infecta el sector de arranque
47486	3	Trj/Pelonmir.K	Abre una puerta trasera
47516	2	W32/Rokel.K	Se copia en unidades extraíbles
47555	3	Trj/Rokel.P	Abre una puerta trasera
47557	7	Spyware/Rokel.E	Recoge datos de navegación
47571	7	Spyware/Rokel.U	Registra las pulsaciones de teclado
47579	5	Dialer/Sulxalim.N	Marca números de tarificación especial
47594	5	Dialer/Sulxalim.I	Marca números de tarificación especial
47599	5	Dialer/Sulxalim.W	Marcador internacional
47638	1	W32/Sulxalim.F	Infecta el sector de arranque
47662	7	Spyware/Sulxalim.O	Recoge datos de navegación
47692	1	W32/Notreha.C	Infecta el sector de arranque
47698	2	W32/Notreha.T	Se copia en unidades extraíbles
47722	1	W32/Drakgalondri.J	Virus de macro de documentos
47736	1	W32/Drakgalondri.Q	Infecta el sector de arranque
47761	4	Joke/Zoquadrakfen.R	Abre y cierra la bandeja del CD
47773	5	Dialer/Zoquadrakfen.S	Marca números de tarificación especial
47812	1	W32/Zoquadrakfen.I	Virus de macro de documentos
47827	7	Spyware/Zoquadrakfen.E	Muestra publicidad no deseada
47865	3	Trj/Zoquadrakfen.E	Descarga otros programas maliciosos
47887	6	HackTool/Bextre.D	Herramienta de ataque remoto
47913	3	Trj/Trivexxaon.D	Roba contraseñas bancarias
47948	1	W32/Trivexxaon.S	Virus de macro de documentos
47978	7	Spyware/Trivexxaon.K	Muestra publicidad no deseada
48016	5	Dialer/Trivexxaon.A	Cambia la conexión telefónica
48030	2	W32/Nespel.A	Gusano de mensajería instantánea
48038	5	Dialer/Quamiqtolmyr.U	Marcador internacional
48078	4	Joke/Quamiqtolmyr.G	Mueve el puntero del ratón
48093	1	W32/Quamiqtolmyr.C	Virus de macro de documentos
48094	5	Dialer/Quamiqtolmyr.AC	Cambia la conexión telefónica
48128	1	W32/Quamiqtolmyr.R	Virus de macro de documentos
48143	1	W32/Miqzo.N	Infecta el sector de arranque
48150	4	Joke/Dodotha.B	Abre y cierra la bandeja del CD
48183	5	Dialer/Dodotha.H	Cambia la conexión telefónica
48215	1	W32/Dodotha.F	Virus de macro de documentos
48223	4	Joke/Dodotha.AA	Broma inofensiva que simula daños
48263	7	Spyware/Bexdrak.T	Registra las pulsaciones de teclado
48283	7	Spyware/Nesnes.Q	Muestra publicidad no deseada
48301	1	W32/Pesfos.N	Virus de macro de documentos
48325	4	Joke/Pesfos.M	Mueve el puntero del ratón
48353	5	Dialer/Pesfos.W	Cambia la conexión telefónica
48385	3	Trj/Pesfos.L	Abre una puerta trasera
48425	5	Dialer/Pesfos.AB	Cambia la conexión telefónica
48456	3	Trj/Onxa.N	Abre una puerta trasera
48484	6	HackTool/Tremakpes.X	Generador de claves
48494	7	Spyware/Tremakpes.Z	Registra las pulsaciones de teclado
48505	6	HackTool/Tremakpes.N	Explorador de puertos
48516	2	W32/Tremakpes.U	Se copia en unidades extraíbles
48548	7	Spyware/Urno.N	Muestra publicidad no deseada
48571	7	Spyware/Urno.R	Recoge datos de navegación
48604	5	Dialer/Urno.R	Marca números de tarificación especial
48620	3	Trj/Urno.S	Descarga otros programas maliciosos
48641	3	Trj/Urno.Q	Descarga otros programas maliciosos
48650	1	W32/Urno.P	Infecta el sector de arranque
48673	6	HackTool/Terdrak.L	Herramienta de ataque remoto
48695	6	HackTool/Terdrak.T	Generador de claves
48718	4	Joke/Terdrak.Y	Broma inofensiva que simula daños
48725	3	Trj/Terdrak.U	Abre una puerta trasera
48727	3	Trj/Terdrak.Z	Descarga otros programas maliciosos
48762	2	W32/Terdrak.AA	Se copia en unidades extraíbles
48799	1	W32/Miqpes.W	Virus de macro de documentos
48819	4	Joke/Miqpes.O	Abre y cierra la bandeja del CD
48851	3	Trj/Miqpes.K	Abre una puerta trasera
48879	6	HackTool/Miqpes.AA	Generador de claves
48890	1	W32/Miqpes.E	Virus de macro de documentos
48907	2	W32/Sulbex.K	Se propaga por correo y redes
48912	5	Dialer/Sulbex.V	Marcador internacional
48949	5	Dialer/Sulbex.F	Marcador internacional
48959	7	Spyware/Sulbex.S	Muestra publicidad no deseada
48969	3	Trj/Sulbex.G	Roba contraseñas bancarias
48987	4	Joke/Langortre.H	Broma inofensiva que simula daños
48990	2	W32/Langortre.I	Gusano de mensajería instantánea
48992	1	W32/Langortre.U	Infecta ejecutables
49004	2	W32/Xamakvinlu.G	Se propaga por correo y redes
49042	7	Spyware/Xamakvinlu.Q	Registra las pulsaciones de teclado
49074	6	HackTool/Xamakvinlu.AB	Explorador de puertos
49112	7	Spyware/Xamakvinlu.U	Recoge datos de navegación
49127	7	Spyware/Xamakvinlu.W	Registra las pulsaciones de teclado
49144	2	W32/Toldrakmyr.V	Gusano de mensajería instantánea
49162	5	Dialer/Toldrakmyr.O	Cambia la conexión telefónica
49183	2	W32/Toldrakmyr.D	Gusano de mensajería instantánea
49203	6	HackTool/Toldrakmyr.C	Explorador de puertos
49205	7	Spyware/Toldrakmyr.P	Muestra publicidad no deseada
49235	7	Spyware/Fenbal.G	Registra las pulsaciones de teclado
49241	2	W32/Fenbal.AD	Gusano de mensajería instantánea
49264	7	Spyware/Fenbal.AA	Recoge datos de navegación
49300	4	Joke/Rotol.J	Mueve el puntero del ratón
49306	5	Dialer/Rotol.F	Marcador internacional
49323	6	HackTool/Rotol.H	Herramienta de ataque remoto
49346	5	Dialer/Rotol.K	Marcador internacional
49378	5	Dialer/Rotol.R	Cambia la conexión telefónica
49385	5	Dialer/Dasulnolu.U	Cambia la conexión telefónica
49408	4	Joke/Dasulnolu.AB	Mueve el puntero del ratón
49427	2	W32/Notri.F	Gusano de mensajería instantánea
49429	1	W32/Notri.S	Virus de macro de documentos
49435	6	HackTool/Notri.AB	Explorador de puertos
49462	7	Spyware/Notri.Z	Recoge datos de navegación
49465	4	Joke/Notri.F	Mueve el puntero del ratón
49485	2	W32/Notri.O	Gusano de mensajería instantánea
49501	4	Joke/Pesbex.W	Mueve el puntero del ratón
49537	1	W32/Pesbex.T	Virus de macro de documentos
49576	3	Trj/Ludrido.AC	Abre una puerta trasera
49600	2	W32/Ludrido.H	Gusano de mensajería instantánea
49628	7	Spyware/Ludrido.V	Muestra publicidad no deseada
49655	7	Spyware/Ludrido.M	Registra las pulsaciones de teclado
49672	3	Trj/Ludrido.N	Descarga otros programas maliciosos
49709	4	Joke/Ludrido.AC	Mueve el puntero del ratón
49740	6	HackTool/Kapesbalgor.H	Explorador de puertos
49764	3	Trj/Mirzo.F	Roba contraseñas bancarias
49785	2	W32/Mirzo.AB	Se propaga por correo y redes
49806	5	Dialer/Pesvindo.I	Marca números de tarificación especial
49816	5	Dialer/Pesvindo.V	Marcador internacional
49827	4	Joke/Sulsarmakbal.V	Mueve el puntero del ratón
49853	2	W32/Sulsarmakbal.M	Gusano de mensajería instantánea
49856	6	HackTool/Sulsarmakbal.Y	Explorador de puertos
49882	2	W32/Sulsarmakbal.J	Se propaga por correo y redes
49911	5	Dialer/Sulsarmakbal.D	Cambia la conexión telefónica
49920	3	Trj/Dazofen.L	Descarga otros programas maliciosos
49941	4	Joke/Dazofen.L	Broma inofensiva que simula daños
49962	1	W32/Dazofen.G	Virus de macro de documentos
49979	1	W32/Dazofen.K	Infecta el sector de arranque
49997	6	HackTool/Peskatol.AC	Explorador de puertos
50024	2	W32/Peskatol.Z	Se copia en unidades extraíbles
50060	2	W32/Peskatol.C	Gusano de mensajería instantánea
50083	7	Spyware/Peskatol.AD	Registra las pulsaciones de teclado
50112	6	HackTool/Peskatol.U	Herramienta de ataque remoto
50134	7	Spyware/Daquaurxa.W	Recoge datos de navegación
50170	6	HackTool/Hazivin.H	Herramienta de ataque remoto
50195	7	Spyware/Hazivin.F	Registra las pulsaciones de teclado
50198	3	Trj/Hazivin.D	Abre una puerta trasera
50215	6	HackTool/Hazivin.L	Explorador de puertos
50246	5	Dialer/Hazivin.C	Marca números de tarificación especial
50278	1	W32/Hazivin.I	Infecta ejecutables
50289	5	Dialer/Rikdri.G	Marca números de tarificación especial
50315	3	Trj/Rikdri.U	Roba contraseñas bancarias
50317	1	W32/Rikdri.W	Infecta ejecutables
50350	2	W32/Rikdri.K	Se copia en unidades extraíbles
50368	3	Trj/Rikdri.Q	Descarga otros programas maliciosos
50403	7	Spyware/Rikdri.Q	Recoge datos de navegación
50432	1	W32/Nobaldrak.X	Infecta ejecutables
50466	1	W32/Miqvexbal.Z	Infecta ejecutables
50494	2	W32/Miqvexbal.AA	Gusano de mensajería instantánea
50497	1	W32/Miqvexbal.I	Infecta el sector de arranque
50536	7	Spyware/Miqvexbal.A	Registra las pulsaciones de teclado
50543	3	Trj/Miqvexbal.D	Abre una puerta trasera
50559	1	W32/Miqvexbal.T	Infecta el sector de arranque
50566	7	Spyware/Vexlanpelrik.L	Recoge datos de navegación
50589	7	Spyware/Vexlanpelrik.M	Registra las pulsaciones de teclado
50608	4	Joke/Vexlanpelrik.N	Abre y cierra la bandeja del CD
50648	4	Joke/Miqobno.AA	Mueve el puntero del ratón
50677	4	Joke/Miqobno.F	Mueve el puntero del ratón
50680	1	jOKE/nESXA.ac	Infecta el sector de arranque
50709	5	Dialer/Miqobno.O	Marca números de tarificación especial
50719	3	Trj/Miqobno.Z	Abre una puerta trasera
50729	7	Spyware/Miqobno.AC	Muestra publicidad no deseada
50732	5	Dialer/Xapel.U	Marca números de tarificación especial
50740	4	Joke/Xapel.S	Broma inofensiva que simula daños
50754	1	W32/Xapel.A	Infecta ejecutables
50788	3	Trj/Xapel.V	Abre una puerta trasera
50816	3	Trj/Driur.B	Roba contraseñas bancarias
50832	5	Dialer/Driur.O	Marcador internacional
50863	5	Dialer/Driur.AA	Marcador internacional
50874	3	Trj/Driur.AC	Abre una puerta trasera
50910	4	Joke/Driur.S	Abre y cierra la bandeja del CD
50915	2	W32/Driur.Q	Se copia en unidades extraíbles
50954	5	Dialer/Luurkelkel.AA	Marca números de tarificación especial
50957	1	W32/Dapesriktol.Z	Virus de macro de documentos
50959	3	Trj/Dapesriktol.O	Descarga otros programas maliciosos
50963	4	Joke/Dapesriktol.C	Broma inofensiva que simula daños
51001	6	HackTool/Dapesriktol.AC	Herramienta de ataque remoto
51038	3	Trj/Dapesriktol.J	Abre una puerta trasera
51075	1	W32/Nomakmirxa.K	Infecta ejecutables
51086	3	Trj/Nomakmirxa.Y	Roba contraseñas bancarias
51103	6	HackTool/Nomakmirxa.W	Explorador de puertos
51120	4	Joke/Nomakmirxa.O	Abre y cierra la bandeja del CD
51126	2	W32/Nomakmirxa.F	Gusano de mensajería instantánea
51136	1	W32/Lantreda.L	Virus de macro de documentos
51163	6	HackTool/Lantreda.U	Herramienta de ataque remoto
51176	7	Spyware/Myrurrogor.A	Registra las pulsaciones de teclado
51202	7	Spyware/Riktol.V	Muestra publicidad no deseada
51207	2	W32/Riktol.AA	Se copia en unidades extraíbles
51232	7	Spyware/Riktol.AD	Muestra publicidad no deseada
51250	3	Trj/Riktol.F	Roba contraseñas bancarias
51271	4	Joke/Balzokado.N	Broma inofensiva que simula daños
51281	4	Joke/Balzokado.C	Mueve el puntero del ratón
51288	1	W32/Balzokado.G	Infecta ejecutables
51297	7	Spyware/Balzokado.D	Registra las pulsaciones de teclado
51311	3	Trj/Balzokado.T	Roba contraseñas bancarias
51336	4	Joke/Balzokado.H	Broma inofensiva que simula daños
51362	3	Trj/Drakbal.B	Roba contraseñas bancarias
51397	6	HackTool/Drakbal.A	Generador de claves
51413	2	W32/Urdrakob.AC	Se copia en unidades extraíbles
51414	6	HackTool/Urdrakob.E	Generador de claves
51449	5	Dialer/Urdrakob.B	Cambia la conexión telefónica
51450	2	W32/Urdrakob.A	Se propaga por correo y redes
51476	6	HackTool/Urdrakob.Y	Explorador de puertos
51491	2	W32/Draklimdones.G	Se propaga por correo y redes
51525	3	Trj/Draklimdones.T	Abre una puerta trasera
51528	4	Joke/Draklimdones.L	Mueve el puntero del ratón
51567	5	Dialer/Draklimdones.W	Marcador internacional
51569	4	Joke/Draklimdones.R	Broma inofensiva que simula daños
51593	5	Dialer/Tertertre.Y	Marca números de tarificación especial
51614	4	Joke/Tertertre.AB	Mueve el puntero del ratón
51625	2	W32/Tertertre.S	Se propaga por correo y redes
51633	5	Dialer/Tertertre.A	Marca números de tarificación especial
51662	7	Spyware/Tertertre.R	Registra las pulsaciones de teclado
51666	3	Trj/Dririkzivo.R	Descarga otros programas maliciosos
51689	4	Joke/Dririkzivo.K	Abre y cierra la bandeja del CD
51723	1	W32/Dririkzivo.Y	Infecta ejecutables
51758	7	Spyware/Landa.I	Recoge datos de navegación
51796	7	Spyware/Landa.D	Muestra publicidad no deseada
51808	2	W32/Landa.U	Se copia en unidades extraíbles
51838	5	Dialer/Landa.Y	Marca números de tarificación especial
51853	3	Trj/Vexmiqsarlim.Z	Abre una puerta trasera
51887	3	Trj/Vexmiqsarlim.T	Roba contraseñas bancarias
51904	3	Trj/Vexmiqsarlim.T	Abre una puerta trasera
51939	3	Trj/Vexmiqsarlim.W	Descarga otros programas maliciosos
51975	5	Dialer/Vexmiqsarlim.U	Marca números de tarificación especial
51999	5	Dialer/Fendrakon.B	Marca números de tarificación especial
52024	2	W32/Fendrakon.E	Gusano de mensajería instantánea
52055	6	HackTool/Hagalrikmak.Q	Generador de claves
52084	6	HackTool/Hagalrikmak.G	Generador de claves
52123	4	Joke/Breobmak.O	Mueve el puntero del ratón
52139	6	HackTool/Breobmak.S	Generador de claves
52179	6	HackTool/Breobmak.O	Generador de claves
52192	2	W32/Breobmak.AA	Se propaga por correo y redes
52223	6	HackTool/Breobmak.S	Herramienta de ataque remoto
52250	4	Joke/Breobmak.AA	Broma inofensiva que simula daños
52264	6	HackTool/Sarmiq.W	Generador de claves
52283	1	W32/Sarmiq.O	Virus de macro de documentos
52299	6	HackTool/Sarmiq.C	Generador de claves
52326	3	Trj/Sarmiq.D	Abre una puerta trasera
52332	7	Spyware/Noon.J	Registra las pulsaciones de teclado
52337	2	W32/Noon.R	Gusano de mensajería instantánea
52353	4	Joke/Noon.AA	Broma inofensiva que simula daños
52387	4	Joke/Noon.R	Mueve el puntero del ratón
52391	5	Dialer/Noon.R	Marcador internacional
52395	2	W32/Trekafenlu.V	Gusano de mensajería instantánea
52409	2	W32/Gormiqsultri.AB	Se copia en unidades extraíbles
52442	3	Trj/Gormiqsultri.Y	Descarga otros programas maliciosos
52459	3	Trj/Gormiqsultri.M	Abre una puerta trasera
52470	5	Dialer/Gormiqsultri.G	Cambia la conexión telefónica
52471	3	Trj/Gormiqsultri.P	Roba contraseñas bancarias
52485	6	HackTool/Dabalzivin.M	Explorador de puertos
52517	4	Joke/Dabalzivin.AB	Broma inofensiva que simula daños
52554	1	W32/Dabalzivin.X	Infecta el sector de arranque
52585	3	Trj/Makdo.C	Abre una puerta trasera
52589	3	Trj/Hadomirter.T	Descarga otros programas maliciosos
52623	5	Dialer/Hadomirter.B	Marcador internacional
52639	2	W32/Hadomirter.C	Gusano de mensajería instantánea
52662	7	Spyware/Hadomirter.AA	Muestra publicidad no deseada
52676	4	Joke/Hadomirter.V	Abre y cierra la bandeja del CD
52677	4	Joke/Hadomirter.J	Mueve el puntero del ratón
52703	1	W32/Tolfenfoslu.Z	Virus de macro de documentos
52709	1	W32/Tolfenfoslu.R	Virus de macro de documentos
52736	4	Joke/Myrxafen.O	Broma inofensiva que simula daños
52749	5	Dialer/Miqonbalbex.S	Cambia la conexión telefónica
52751	3	Trj/Miqonbalbex.U	Descarga otros programas maliciosos
52769	4	Joke/Miqonbalbex.J	Mueve el puntero del ratón
52803	7	Spyware/Miqonbalbex.V	Registra las pulsaciones de teclado
52816	2	W32/Miqonbalbex.S	Se propaga por correo y redes
52856	7	Spyware/Miqonbalbex.C	Registra las pulsaciones de teclado
52891	7	Spyware/Myronbex.B	Recoge datos de navegación
52924	7	Spyware/Myronbex.C	Muestra publicidad no deseada
52956	1	W32/Myronbex.W	Infecta el sector de arranque
52967	7	Spyware/Myronbex.S	Muestra publicidad no deseada
52981	7	Spyware/Sarurdrak.O	Recoge datos de navegación
53021	4	Joke/Sarurdrak.A	Mueve el puntero del ratón
53041	5	Dialer/Sarurdrak.J	Marcador internacional
53074	2	W32/Sarurdrak.P	Se copia en unidades extraíbles
53084	4	Joke/Sarurdrak.F	Abre y cierra la bandeja del CD
53088	1	W32/Wenfenpeslu.A	Infecta ejecutables
53092	6	HackTool/Lanon.E	Generador de claves
53118	2	W32/Lanon.T	Se propaga por correo y redes
53149	4	Joke/Lanon.U	Mueve el puntero del ratón
53187	2	W32/Lanon.AB	Gusano de mensajería instantánea
53196	6	HackTool/Lanon.U	Generador de claves
53213	4	Joke/Thatriter.T	Abre y cierra la bandeja del CD
53226	2	W32/Thatriter.AA	Se propaga por correo y redes
53251	6	HackTool/Thatriter.V	Herramienta de ataque remoto
53285	1	W32/Sarrik.N	Infecta el sector de arranque
53299	5	Dialer/Sarrik.S	Marcador internacional
53311	1	W32/Sarrik.W	Virus de macro de documentos
53347	7	Spyware/Sarrik.R	Registra las pulsaciones de teclado
53376	7	Spyware/Riklan.S	Muestra publicidad no deseada
53388	5	Dialer/Riklan.U	Marcador internacional
53408	3	Trj/Riklan.J	Roba contraseñas bancarias
53409	5	Dialer/Riklan.C	Marcador internacional
53421	6	HackTool/Riklan.E	Explorador de puertos
53439	7	Spyware/Riklan.AB	Registra las pulsaciones de teclado
53469	2	W32/Katre.A	Se copia en unidades extraíbles
53482	2	W32/Katre.S	Gusano de mensajería instantánea
53504	3	Trj/Katre.O	Roba contraseñas bancarias
53527	5	Dialer/Katre.N	Marca números de tarificación especial
53561	7	Spyware/Vexfennozo.K	Muestra publicidad no deseada
53569	3	Trj/Vexfennozo.Y	Descarga otros programas maliciosos
53572	4	Joke/Brethadaob.C	Abre y cierra la bandeja del CD
53586	5	Dialer/Brethadaob.H	Cambia la conexión telefónica
53591	2	W32/Brethadaob.A	Se copia en unidades extraíbles
53624	7	Spyware/Rikpessul.K	Registra las pulsaciones de teclado
53638	7	Spyware/Rikpessul.F	Muestra publicidad no deseada
53646	3	Trj/Rikpessul.R	Descarga otros programas maliciosos
53663	2	W32/Rikpessul.S	Se propaga por correo y redes
53689	5	Dialer/Rikpessul.N	Marca números de tarificación especial
53698	5	Dialer/Rikpessul.F	Cambia la conexión telefónica
53738	2	W32/Nomiqsarlu.C	Gusano de mensajería instantánea
53772	1	W32/Nomiqsarlu.O	Infecta el sector de arranque
53803	7	Spyware/Nomiqsarlu.Z	Muestra publicidad no deseada
53808	4	Joke/Nomiqsarlu.S	Mueve el puntero del ratón
53833	7	Spyware/Nomiqsarlu.Q	Recoge datos de navegación
53844	4	Joke/Nomiqsarlu.AA	Abre y cierra la bandeja del CD
53858	1	W32/Galvex.V	Infecta el sector de arranque
53897	6	HackTool/Vodrika.T	Generador de claves
53919	7	Spyware/Vodrika.T	Muestra publicidad no deseada
53957	1	W32/Vodrika.AA	Infecta ejecutables
53965	4	Joke/Vodrika.K	Abre y cierra la bandeja del CD
53985	2	W32/Tribalkelbre.W	Se copia en unidades extraíbles
54008	6	HackTool/Tribalkelbre.R	Explorador de puertos
54011	6	HackTool/Tribalkelbre.G	Generador de claves
54043	5	Dialer/Tribalkelbre.AB	Marcador internacional
54070	4	Joke/Tribalkelbre.F	Broma inofensiva que simula daños
54090	2	W32/Thada.AA	Se copia en unidades extraíbles
54124	3	Trj/Thada.U	Abre una puerta trasera
54141	1	W32/Thada.M	Infecta el sector de arranque
54142	7	Spyware/Thada.E	Muestra publicidad no deseada
54151	1	W32/Vinvinfenlu.I	Virus de macro de documentos
54164	2	W32/Vinvinfenlu.M	Se copia en unidades extraíbles
54199	6	HackTool/Vinvinfenlu.S	Herramienta de ataque remoto
54201	2	W32/Vinvinfenlu.D	Se propaga por correo y redes
54239	5	Dialer/Vinvinfenlu.R	Marcador internacional
54270	7	Spyware/Tolwensartri.J	Muestra publicidad no deseada
54289	3	Trj/Tolwensartri.V	Roba contraseñas bancarias
54290	3	Trj/Tolwensartri.AD	Abre una puerta trasera
54318	1	W32/Tolwensartri.D	Infecta ejecutables
54321	5	Dialer/Tolwensartri.AA	Cambia la conexión telefónica
54341	1	W32/Tolwensartri.N	Virus de macro de documentos
54356	5	Dialer/Wenfosonlan.W	Marca números de tarificación especial
54386	2	W32/Termyrtha.B	Gusano de mensajería instantánea
54403	1	W32/Vinluon.B	Virus de macro de documentos
54426	6	HackTool/Obsulnesmiq.J	Generador de claves
54443	7	Spyware/Obsulnesmiq.R	Registra las pulsaciones de teclado
54471	1	W32/Obsulnesmiq.W	Virus de macro de documentos
54482	4	Joke/Obsulnesmiq.A	Abre y cierra la bandeja del CD
54514	1	W32/Obsulnesmiq.G	Virus de macro de documentos
54517	3	Trj/Obsulnesmiq.AD	Roba contraseñas bancarias
54534	4	Joke/Urqualimgal.U	Mueve el puntero del ratón
54567	7	Spyware/Urqualimgal.G	Recoge datos de navegación
54572	5	Dialer/Drakgorziwen.X	Cambia la conexión telefónica
54586	2	W32/Vexfensarmiq.I	Se copia en unidades extraíbles
54621	6	HackTool/Vexfensarmiq.P	Herramienta de ataque remoto
54661	4	Joke/Vexfensarmiq.D	Abre y cierra la bandeja del CD
54691	1	W32/Vexfensarmiq.M	Virus de macro de documentos
54731	1	W32/Doonkelvin.K	Infecta el sector de arranque
54755	2	W32/Pelxasul.G	Gusano de mensajería instantánea
54780	4	Joke/Pelxasul.G	Abre y cierra la bandeja del CD
54790	2	W32/Pelxasul.W	Se copia en unidades extraíbles
54827	4	Joke/Pelxasul.N	Abre y cierra la bandeja del CD
54849	5	Dialer/Galhadrakro.M	Marca números de tarificación especial
54855	4	Joke/Galhadrakro.A	Mueve el puntero del ratón
54866	4	Joke/Galhadrakro.O	Mueve el puntero del ratón
54894	4	Joke/Galhadrakro.W	Mueve el puntero del ratón
54928	7	Spyware/Galhadrakro.C	Muestra publicidad no deseada
54952	2	W32/Tolur.J	Gusano de mensajería instantánea
54980	6	HackTool/Tolur.L	Generador de claves
55004	7	Spyware/Daluka.AD	Recoge datos de navegación
55040	5	Dialer/Daluka.M	Cambia la conexión telefónica
55049	6	HackTool/Daluka.R	Generador de claves
55085	4	Joke/Daluka.G	Abre y cierra la bandeja del CD
55118	6	HackTool/Daluka.A	Generador de claves
55128	2	W32/Daluka.AD	Gusano de mensajería instantánea
55138	5	Dialer/Mirpelurrik.W	Marcador internacional
55156	4	Joke/Mirpelurrik.C	Broma inofensiva que simula daños
55175	3	Trj/Daqua.X	Roba contraseñas bancarias
55183	3	Trj/Miqbre.V	Descarga otros programas maliciosos
55193	7	Spyware/Nestri.Q	Muestra publicidad no deseada
55221	7	Spyware/Nestri.C	Recoge datos de navegación
55258	5	Dialer/Nestri.C	Marcador internacional
55275	4	Joke/Nestri.W	Broma inofensiva que simula daños
55290	3	Trj/Nestri.AA	Roba contraseñas bancarias
55301	2	W32/Nestri.K	Gusano de mensajería instantánea
55319	2	W32/Mirnesdrak.S	Se propaga por correo y redes
55320	2	W32/Mirnesdrak.L	Se propaga por correo y redes
55349	5	Dialer/Mirnesdrak.V	Cambia la conexión telefónica
55366	6	HackTool/Mirnesdrak.B	Explorador de puertos
55377	2	W32/Mirnesdrak.AB	Se copia en unidades extraíbles
55415	5	Dialer/Gallimka.J	Cambia la conexión telefónica
55455	6	HackTool/Gallimka.V	Generador de claves
55462	7	Spyware/Gallimka.B	Muestra publicidad no deseada
55485	6	HackTool/Gallimka.E	Herramienta de ataque remoto
55509	4	Joke/Tritoltredri.Q	Mueve el puntero del ratón
55511	1	W32/Tritoltredri.D	Infecta ejecutables
55545	5	Dialer/Tritoltredri.G	Marcador internacional
55549	3	Trj/Tritoltredri.U	Roba contraseñas bancarias
55569	5	Dialer/Tritoltredri.AC	Marcador internacional
55586	4	Joke/Tritoltredri.H	Abre y cierra la bandeja del CD
55615	5	Dialer/Gallimro.M	Marcador internacional
55643	1	W32/Gallimro.C	Virus de macro de documentos
55683	3	Trj/Gallimro.H	Abre una puerta trasera
55689	2	W32/Gallimro.J	Se copia en unidades extraíbles
55709	2	W32/Urzo.O	Se copia en unidades extraíbles
55735	2	W32/Urzo.P	Se propaga por correo y redes
55755	1	W32/Urzo.AD	Virus de macro de documentos
55790	1	W32/Zitha.AC	Infecta el sector de arranque
55806	5	Dialer/Zitha.A	Marca números de tarificación especial
55818	3	Trj/Zitha.B	Abre una puerta trasera
55820	5	Dialer/Zitha.X	Cambia la conexión telefónica
55853	7	Spyware/Nesbreter.A	Recoge datos de navegación
55870	4	Joke/Nesbreter.B	Broma inofensiva que simula daños
55884	2	W32/Limbregal.AD	Gusano de mensajería instantánea
55885	3	Trj/Limbregal.D	Roba contraseñas bancarias
55911	6	HackTool/Limbregal.D	Explorador de puertos
55931	6	HackTool/Limbregal.L	Generador de claves
55939	2	W32/Limbregal.B	Se copia en unidades extraíbles
55950	3	Trj/Limbregal.AD	Roba contraseñas bancarias
55977	2	W32/Makonmiq.AA	Se copia en unidades extraíbles
56013	1	W32/Makonmiq.M	Virus de macro de documentos
56052	6	HackTool/Makonmiq.B	Explorador de puertos
56068	1	W32/Makonmiq.AC	Infecta ejecutables
56079	7	Spyware/Makonmiq.O	Muestra publicidad no deseada
56099	1	W32/Kadotri.T	Infecta el sector de arranque
56121	7	Spyware/Kadotri.B	Muestra publicidad no deseada
56149	1	W32/Kadotri.E	Virus de macro de documentos
56165	3	Trj/Kadotri.M	Descarga otros programas maliciosos
56203	5	Dialer/Kadotri.T	Cambia la conexión telefónica
56219	2	W32/Fensardraklim.AD	Gusano de mensajería instantánea
56241	6	HackTool/Drirono.R	Generador de claves
56277	3	Trj/Drirono.A	Roba contraseñas bancarias
56297	1	W32/Drirono.R	Infecta el sector de arranque
56319	7	Spyware/Drirono.AC	Muestra publicidad no deseada
56322	7	Spyware/Drirono.M	Recoge datos de navegación
56340	2	W32/Vexquakasar.Q	Se copia en unidades extraíbles
56362	4	Joke/Vexquakasar.D	Abre y cierra la bandeja del CD
56368	2	W32/Zipestri.I	Se propaga por correo y redes
56390	5	Dialer/Zipestri.O	Marca números de tarificación especial
56391	4	Joke/Zipestri.AB	Mueve el puntero del ratón
56395	2	W32/Makrikbaldo.P	Gusano de mensajería instantánea
56397	1	W32/Tharik.Z	Infecta el sector de arranque
56420	3	Trj/Rodazi.Q	Descarga otros programas maliciosos
56433	2	W32/Rodazi.K	Gusano de mensajería instantánea
56440	6	HackTool/Rodazi.E	Explorador de puertos
56458	6	HackTool/Rodazi.V	Explorador de puertos
56493	2	W32/Vexkelgor.P	Se copia en unidades extraíbles
56524	4	Joke/Bexziter.B	Broma inofensiva que simula daños
56558	3	Trj/Bexziter.H	Descarga otros programas maliciosos
56597	7	Spyware/Bexziter.Z	Registra las pulsaciones de teclado
56615	6	HackTool/Pesdo.T	Herramienta de ataque remoto
56621	3	Trj/Pesdo.A	Roba contraseñas bancarias
56639	1	W32/Pesdo.V	Infecta ejecutables
56676	3	Trj/Pesdo.B	Abre una puerta trasera
56711	4	Joke/Pesdo.T	Broma inofensiva que simula daños
56740	6	HackTool/Sulfenpes.AD	Herramienta de ataque remoto
56771	3	Trj/Sulfenpes.L	Abre una puerta trasera
56801	5	Dialer/Zidri.Q	Marcador internacional
56832	5	Dialer/Zidri.AC	Marcador internacional
56834	3	Trj/Zidri.AD	Roba contraseñas bancarias
56842	6	HackTool/Zidri.AC	Herramienta de ataque remoto
56871	3	Trj/Vovextolha.W	Abre una puerta trasera
56911	4	Joke/Vovextolha.X	Abre y cierra la bandeja del CD
56913	7	Spyware/Vovextolha.M	Muestra publicidad no deseada
56950	5	Dialer/Vovextolha.S	Marcador internacional
56986	2	W32/Vovextolha.S	Se copia en unidades extraíbles
56998	7	Spyware/Vovextolha.E	Recoge datos de navegación
57023	2	W32/Nesha.X	Se propaga por correo y redes
57036	7	Spyware/Nesha.E	Muestra publicidad no deseada
57060	6	HackTool/Nesha.P	Explorador de puertos
57097	5	Dialer/Nesha.AB	Marca números de tarificación especial
57110	4	Joke/Nesha.E	Abre y cierra la bandeja del CD
57126	2	W32/Nesha.P	Gusano de mensajería instantánea
57146	5	Dialer/Thaur.A	Marcador internacional
57173	3	Trj/Noterdaxa.A	Roba contraseñas bancarias
57189	7	Spyware/Noterdaxa.O	Muestra publicidad no deseada
57190	3	Trj/Noterdaxa.K	Descarga otros programas maliciosos
57206	3	Trj/Noterdaxa.E	Descarga otros programas maliciosos
57208	7	Spyware/Noterdaxa.A	Registra las pulsaciones de teclado
57225	3	Trj/Noterdaxa.L	Descarga otros programas maliciosos
57262	6	HackTool/Tolhafoson.S	Generador de claves
57283	1	W32/Tolhafoson.F	Infecta el sector de arranque
57319	5	Dialer/Tolhafoson.Z	Marca números de tarificación especial
57353	1	W32/Tolhafoson.Y	Virus de macro de documentos
57356	1	W32/Tolhafoson.M	Virus de macro de documentos
57365	6	HackTool/Tolhafoson.AD	Generador de claves
57366	2	W32/Limsarpel.U	Gusano de mensajería instantánea
57402	4	Joke/Limsarpel.F	Abre y cierra la bandeja del CD
57413	2	W32/Makwenqua.H	Se propaga por correo y redes
57414	5	Dialer/Thaurkel.O	Marca números de tarificación especial
57418	2	W32/Thaurkel.G	Se copia en unidades extraíbles
57423	5	Dialer/Thaurkel.V	Marcador internacional
57463	6	HackTool/Thaurkel.R	Explorador de puertos
57477	7	Spyware/Domyrbex.T	Recoge datos de navegación
57497	1	W32/Domyrbex.V	Infecta el sector de arranque
57535	2	W32/Domyrbex.R	Se copia en unidades extraíbles
57536	2	W32/Obkel.N	Se copia en unidades extraíbles
57538	5	Dialer/Obkel.D	Cambia la conexión telefónica
57556	3	Trj/Obkel.B	Abre una puerta trasera
57563	7	Spyware/Myrnes.B	Registra las pulsaciones de teclado
57568	7	Spyware/Myrnes.O	Recoge datos de navegación
57581	6	HackTool/Thamakxa.I	Herramienta de ataque remoto
57620	3	Trj/Thamakxa.AA	Roba contraseñas bancarias
57630	5	Dialer/Thamakxa.P	Marcador internacional
57662	3	Trj/Thamakxa.AB	Abre una puerta trasera
57673	5	Dialer/Treur.AA	Cambia la conexión telefónica
57697	2	W32/Treur.N	Se propaga por correo y redes
57701	6	HackTool/Treur.W	Generador de claves
57730	1	W32/Treur.E	Infecta ejecutables
57739	6	HackTool/Mirha.V	Herramienta de ataque remoto
57766	1	W32/Mirha.B	Infecta ejecutables
57776	2	W32/Mirha.F	Se copia en unidades extraíbles
57790	2	W32/Mirha.H	Se propaga por correo y redes
57807	2	W32/Mirha.K	Se copia en unidades extraíbles
57843	5	Dialer/Urrikpesrik.L	Cambia la conexión telefónica
57877	7	Spyware/Urrikpesrik.M	Recoge datos de navegación
57882	4	Joke/Urrikpesrik.V	Mueve el puntero del ratón
57919	2	W32/Urrikpesrik.Z	Se copia en unidades extraíbles
57956	3	Trj/Urrikpesrik.W	Abre una puerta trasera
57984	1	W32/Urrikpesrik.AD	Infecta el sector de arranque
57987	6	HackTool/Bexdri.W	Herramienta de ataque remoto
57998	2	W32/Bexdri.R	Gusano de mensajería instantánea
58025	6	HackTool/Bexdri.P	Herramienta de ataque remoto
58048	6	HackTool/Bexdri.W	Herramienta de ataque remoto
58064	4	Joke/Breneszisar.E	Mueve el puntero del ratón
58100	4	Joke/Breneszisar.K	Abre y cierra la bandeja del CD
58112	6	HackTool/Breneszisar.AD	Herramienta de ataque remoto
58133	5	Dialer/Breneszisar.Z	Marca números de tarificación especial
58166	4	Joke/Breneszisar.W	Broma inofensiva que simula daños
58195	5	Dialer/Breneszisar.AB	Cambia la conexión telefónica
58196	3	Trj/Ururha.T	Abre una puerta trasera
58229	2	W32/Ururha.A	Se propaga por correo y redes
58255	5	Dialer/Ururha.K	Marcador internacional
58276	1	W32/Onsul.S	Virus de macro de documentos
58284	2	W32/Onsul.J	Gusano de mensajería instantánea
58307	2	W32/Fenrikgaltre.M	Se copia en unidades extraíbles
58344	7	Spyware/Fenrikgaltre.Q	Recoge datos de navegación
58357	5	Dialer/Fenrikgaltre.D	Marcador internacional
58367	6	HackTool/Fenrikgaltre.A	Explorador de puertos
58388	6	HackTool/Urmirgal.L	Generador de claves
58400	6	HackTool/Urmirgal.K	Herramienta de ataque remoto
58427	7	Spyware/Urmirgal.T	Recoge datos de navegación
58446	7	Spyware/Urmirgal.G	Muestra publicidad no deseada
58477	1	W32/Urmirgal.F	Infecta el sector de arranque
58478	4	Joke/Urmirgal.C	Mueve el puntero del ratón
58514	6	HackTool/Miqlanter.AD	Herramienta de ataque remoto
58518	6	HackTool/Miqlanter.A	Explorador de puertos
58534	7	Spyware/Miqlanter.U	Registra las pulsaciones de teclado
58568	4	Joke/Miqlanter.W	Abre y cierra la bandeja del CD
58599	6	HackTool/Miqlanter.AD	Herramienta de ataque remoto
58608	3	Trj/Miqlanter.AA	Descarga otros programas maliciosos
58609	1	W32/Dosarur.O	Infecta ejecutables
58645	7	Spyware/Dosarur.O	Registra las pulsaciones de teclado
58664	2	W32/Urkalim.AB	Gusano de mensajería instantánea
58685	3	Trj/Urkalim.P	Abre una puerta trasera
58713	3	Trj/Urkalim.AC	Abre una puerta trasera
58744	1	sPYWARE/mAKVEX.m	Infecta el sector de arranque
58773	6	HackTool/Drakonmyr.U	Herramienta de ataque remoto
58812	2	W32/Drakonmyr.F	Se copia en unidades extraíbles
58833	6	HackTool/Drakonmyr.I	Explorador de puertos
58840	4	Joke/Drakonmyr.Y	Broma inofensiva que simula daños
58848	7	Spyware/Davinthawen.V	Recoge datos de navegación
58855	2	W32/Davinthawen.L	Se copia en unidades extraíbles
58889	2	W32/Davinthawen.U	Gusano de mensajería instantánea
58911	4	Joke/Davinthawen.I	Mueve el puntero del ratón
58923	3	Trj/Davinthawen.E	Descarga otros programas maliciosos
58944	2	W32/Tolurzomiq.V	Se copia en unidades extraíbles
58958	7	Spyware/Tolurzomiq.E	Muestra publicidad no deseada
58972	2	W32/Vexvexsar.A	Se propaga por correo y redes
59004	3	Trj/Vexvexsar.N	Abre una puerta trasera
59033	4	Joke/Vexvexsar.Y	Mueve el puntero del ratón
59054	6	HackTool/Vexvexsar.U	Generador de claves
59055	6	HackTool/Kelno.U	Generador de claves
59095	1	W32/Kelno.X	Infecta ejecutables
59114	7	Spyware/Kelno.D	Registra las pulsaciones de teclado
59152	7	Spyware/Vexlim.E	Registra las pulsaciones de teclado
59175	6	HackTool/Vexlim.N	Explorador de puertos
59188	3	Trj/Vexlim.C	Descarga otros programas maliciosos
59211	6	HackTool/Pestre.S	Herramienta de ataque remoto
59247	5	Dialer/Pestre.W	Cambia la conexión telefónica
59254	2	W32/Riknesquagor.D	Se propaga por correo y redes
59274	4	Joke/Riknesquagor.H	Abre y cierra la bandeja del CD
59289	5	Dialer/Urbalvexdrak.A	Cambia la conexión telefónica
59323	5	Dialer/Myrdodrakmak.J	Cambia la conexión telefónica
59341	3	Trj/Myrdodrakmak.H	Roba contraseñas bancarias
59342	5	Dialer/Myrdodrakmak.T	Marca números de tarificación especial
59347	6	HackTool/Dowenwenka.A	Explorador de puertos
59354	3	Trj/Dowenwenka.H	Abre una puerta trasera
59365	5	Dialer/Dowenwenka.D	Marcador internacional
59376	3	Trj/Dowenwenka.I	Abre una puerta trasera
59399	1	W32/Dowenwenka.I	Virus de macro de documentos
59438	2	W32/Dowenwenka.B	Gusano de mensajería instantánea
59441	3	Trj/Tolkelsarmyr.M	Descarga otros programas maliciosos
59456	7	Spyware/Tolkelsarmyr.W	Muestra publicidad no deseada
59462	3	Trj/Zolan.U	Descarga otros programas maliciosos
59463	3	Trj/Zolan.S	Abre una puerta trasera
59478	1	W32/Zolan.L	Infecta ejecutables
59496	4	Joke/Miqbex.D	Abre y cierra la bandeja del CD
59535	7	Spyware/Miqbex.A	Muestra publicidad no deseada
59567	3	Trj/Davotrivo.L	Descarga otros programas maliciosos
59599	1	W32/Davotrivo.P	Infecta el sector de arranque
59614	2	W32/Davotrivo.B	Gusano de mensajería instantánea
59639	3	Trj/Triro.V	Abre una puerta trasera
59677	1	W32/Triro.H	Infecta el sector de arranque
59684	5	Dialer/Triro.Z	Marcador internacional
59721	7	Spyware/Triro.K	Registra las pulsaciones de teclado
59748	4	Joke/Notrelangor.U	Abre y cierra la bandeja del CD
59780	7	Spyware/Notrelangor.AD	Registra las pulsaciones de teclado
59808	6	HackTool/Notrelangor.E	Explorador de puertos
59848	3	Trj/Makzodrivex.J	Abre una puerta trasera
59877	3	Trj/Makzodrivex.AC	Descarga otros programas maliciosos
59915	3	Trj/Makzodrivex.B	Roba contraseñas bancarias
59936	4	Joke/Makzodrivex.W	Mueve el puntero del ratón
59957	7	Spyware/Quagor.P	Muestra publicidad no deseada
59994	6	HackTool/Quagor.J	Generador de claves
59996	2	W32/Quagor.B	Se copia en unidades extraíbles
60014	4	Joke/Quagor.AB	Broma inofensiva que simula daños
60024	4	Joke/Quagor.K	Broma inofensiva que simula daños
60049	7	Spyware/Quagor.S	Recoge datos de navegación
60077	4	Joke/Vinlu.X	Mueve el puntero del ratón
60116	1	W32/Vinlu.AC	Infecta el sector de arranque
60154	4	Joke/Vinlu.V	Broma inofensiva que simula daños
60174	1	W32/Dozolim.C	Infecta el sector de arranque
60213	1	W32/Dozolim.S	Infecta ejecutables
60238	1	W32/Dozolim.O	Infecta el sector de arranque
60256	4	Joke/Makfosnes.I	Abre y cierra la bandeja del CD
60295	6	HackTool/Makfosnes.K	Generador de claves
60316	3	Trj/Makfosnes.I	Descarga otros programas maliciosos
60336	5	Dialer/Drakpel.W	Marcador internacional
60347	6	HackTool/Drakpel.K	Herramienta de ataque remoto
60386	3	Trj/Drakpel.P	Abre una puerta trasera
60398	3	Trj/Drakpel.AD	Roba contraseñas bancarias
60415	4	Joke/Lukaob.F	Abre y cierra la bandeja del CD
60451	5	Dialer/Lukaob.Z	Marcador internacional
60483	5	Dialer/Lukaob.O	Marca números de tarificación especial
60502	1	W32/Bexkellimlu.AC	Infecta ejecutables
60525	5	Dialer/Bexkellimlu.S	Marca números de tarificación especial
60547	1	W32/Bexkellimlu.M	Virus de macro de documentos
60565	7	Spyware/Bexkellimlu.I	Recoge datos de navegación
60593	2	W32/Bexkellimlu.J	Gusano de mensajería instantánea
60614	1	W32/Sarbexvinon.S	Infecta el sector de arranque
60650	2	W32/Sarbexvinon.B	Gusano de mensajería instantánea
60664	5	Dialer/Dothabrelim.Z	Marca números de tarificación especial
60690	3	Trj/Vonokagal.S	Abre una puerta trasera
60717	4	Joke/Vonokagal.V	Broma inofensiva que simula daños
60749	6	HackTool/Vonokagal.T	Explorador de puertos
60758	1	W32/Vonokagal.C	Infecta ejecutables
60789	1	W32/Vonokagal.N	Virus de macro de documentos
60806	1	W32/Vonokagal.H	Infecta ejecutables
60832	7	Spyware/Lupesnoka.F	Recoge datos de navegación
60845	6	HackTool/Lupesnoka.AD	Herramienta de ataque remoto
60849	1	W32/Lupesnoka.E	Infecta el sector de arranque
60882	2	W32/Lupesnoka.AD	Se copia en unidades extraíbles
60892	5	Dialer/Lupesnoka.X	Cambia la conexión telefónica
60912	1	W32/Lupesnoka.U	Infecta el sector de arranque
60938	7	Spyware/Haha.J	Recoge datos de navegación
60952	5	Dialer/Haha.Y	Cambia la conexión telefónica
60961	4	Joke/Haha.R	Mueve el puntero del ratón
60995	7	Spyware/Haha.V	Recoge datos de navegación
60997	6	HackTool/Haha.B	Herramienta de ataque remoto
61001	4	Joke/Dozopeltre.I	Mueve el puntero del ratón
61033	3	Trj/Darikmir.U	Roba contraseñas bancarias
61068	5	Dialer/Darikmir.N	Marcador internacional
61085	2	W32/Darikmir.V	Se propaga por correo y redes
61124	7	Spyware/Darikmir.V	Recoge datos de navegación
61151	4	Joke/Darikmir.G	Abre y cierra la bandeja del CD
61172	3	Trj/Darikmir.W	Abre una puerta trasera
61203	6	HackTool/Trimirvexpel.G	Generador de claves
61225	2	W32/Trimirvexpel.G	Se propaga por correo y redes
61238	7	Spyware/Trimirvexpel.AC	Muestra publicidad no deseada
61243	2	W32/Fosterwen.F	Se copia en unidades extraíbles
61264	4	Joke/Fosterwen.O	Abre y cierra la bandeja del CD
61286	4	Joke/Fosterwen.C	Broma inofensiva que simula daños
61293	4	Joke/Fosterwen.H	Abre y cierra la bandeja del CD
61297	4	Joke/Fosterwen.Q	Mueve el puntero del ratón
61299	3	Trj/Fosterwen.J	Roba contraseñas bancarias
61305	6	HackTool/Tollu.B	Explorador de puertos
61331	1	W32/Tollu.AD	Infecta el sector de arranque
61350	3	Trj/Tollu.S	Roba contraseñas bancarias
61389	3	Trj/Tollu.X	Descarga otros programas maliciosos
61414	5	Dialer/Obriklu.L	Marcador internacional
61439	5	Dialer/Obriklu.AA	Marcador internacional
61445	4	Joke/Obriklu.D	Mueve el puntero del ratón
61449	4	Joke/Obriklu.Z	Abre y cierra la bandeja del CD
61474	1	W32/Xater.S	Infecta el sector de arranque
61475	7	Spyware/Xater.F	Recoge datos de navegación
61513	3	Trj/Xater.P	Roba contraseñas bancarias
61526	1	W32/Xater.Q	Virus de macro de documentos
61530	4	Joke/Miqterzi.H	Abre y cierra la bandeja del CD
61558	1	W32/Miqterzi.F	Virus de macro de documentos
61562	3	Trj/Miqterzi.C	Roba contraseñas bancarias
61577	5	Dialer/Rovexwenqua.AC	Marca números de tarificación especial
61601	6	HackTool/Rovexwenqua.M	Generador de claves
61624	2	W32/Rovexwenqua.B	Gusano de mensajería instantánea
61640	4	Joke/Rovexwenqua.N	Broma inofensiva que simula daños
61671	5	Dialer/Rovexwenqua.N	Marcador internacional
61700	4	Joke/Rovexwenqua.S	Mueve el puntero del ratón
61718	5	Dialer/Brelan.G	Marcador internacional
61754	6	HackTool/Brelan.O	Herramienta de ataque remoto
61765	3	Trj/Brelan.H	Abre una puerta trasera
61771	2	W32/Fenfosdrak.C	Gusano de mensajería instantánea
61783	1	W32/Fenfosdrak.W	Virus de macro de documentos
61794	2	W32/Fenfosdrak.E	Se copia en unidades extraíbles
61808	5	Dialer/Bredri.X	Cambia la conexión telefónica
61814	2	W32/Bredri.M	Se propaga por correo y redes
61828	6	HackTool/Bredri.P	Generador de claves
61864	3	Trj/Bredri.W	Roba contraseñas bancarias
61878	6	HackTool/Bredri.M	Generador de claves
61882	3	Trj/Bredri.U	Abre una puerta trasera
61903	3	Trj/Xaurmiq.H	Roba contraseñas bancarias
61924	7	Spyware/Xaurmiq.R	Muestra publicidad no deseada
61962	2	W32/Draklantritri.Y	Se copia en unidades extraíbles
61988	4	Joke/Draklantritri.F	Mueve el puntero del ratón
61991	4	Joke/Draklantritri.L	Mueve el puntero del ratón
62000	7	Spyware/Draklantritri.Z	Muestra publicidad no deseada
62024	4	Joke/Draklantritri.U	Broma inofensiva que simula daños
62048	7	Spyware/Pelsulpeldo.B	Recoge datos de navegación
62067	3	Trj/Pelsulpeldo.J	Roba contraseñas bancarias
62074	5	Dialer/Pelsulpeldo.O	Marcador internacional
62083	3	Trj/Pelsulpeldo.T	Descarga otros programas maliciosos
62091	5	Dialer/Pelsulpeldo.T	Cambia la conexión telefónica
62108	7	Spyware/Kadaro.C	Registra las pulsaciones de teclado
62138	2	W32/Kadaro.E	Se propaga por correo y redes
62172	5	Dialer/Kadaro.H	Marcador internacional
62202	6	HackTool/Kadaro.S	Herramienta de ataque remoto
62214	1	W32/Kadaro.A	Virus de macro de documentos
62232	6	HackTool/Kadaro.D	Generador de claves
62258	6	HackTool/Zoxamiq.E	Generador de claves
62276	5	Dialer/Zoxamiq.AB	Marca números de tarificación especial
62283	7	Spyware/Tolfosno.P	Registra las pulsaciones de teclado
62297	1	W32/Tolfosno.S	Virus de macro de documentos
62298	7	Spyware/Tolfosno.K	Registra las pulsaciones de teclado
62331	3	Trj/Tolfosno.Q	Abre una puerta trasera
62362	6	HackTool/Tolfosno.S	Herramienta de ataque remoto
62371	4	Joke/Tolfosno.B	Broma inofensiva que simula daños
62373	3	Trj/Limda.N	Abre una puerta trasera
62383	6	HackTool/Vinrik.O	Explorador de puertos
62394	6	HackTool/Vinrik.J	Explorador de puertos
62433	5	Dialer/Vinrik.L	Marca números de tarificación especial
62447	7	Spyware/Vinrik.D	Registra las pulsaciones de teclado
62455	7	Spyware/Vinrik.S	Recoge datos de navegación
62478	5	Dialer/Vinrik.K	Cambia la conexión telefónica
62486	7	Spyware/Lusul.AD	Muestra publicidad no deseada
62498	7	Spyware/Zothapel.A	Muestra publicidad no deseada
62524	4	Joke/Onsulter.AC	Abre y cierra la bandeja del CD
62563	2	W32/Onsulter.AA	Gusano de mensajería instantánea
62594	6	HackTool/Onsulter.H	Explorador de puertos
62625	6	HackTool/Onsulter.L	Herramienta de ataque remoto
62657	2	W32/Onsulter.AA	Se propaga por correo y redes
62673	1	W32/Onsulter.T	Infecta ejecutables
62688	5	Dialer/Wenropeldrak.D	Marcador internacional
62700	2	W32/Wenropeldrak.H	Se propaga por correo y redes
62716	1	W32/Wenropeldrak.C	Infecta ejecutables
62752	1	W32/Wenropeldrak.S	Infecta el sector de arranque
62785	3	Trj/Wenropeldrak.F	Roba contraseñas bancarias
62806	7	Spyware/Drifosmakha.X	Recoge datos de navegación
