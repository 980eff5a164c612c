; Countries whose support team answers support questions. Each section is a country, named by
; its untranslated name (the console shows its translation); "OTHERS" stands for every other
; country. CODE: the country's code (999 is OTHERS); EMAIL: its support address; EMAILPREV:
; the address used instead in the edition with product identifier 5.
[España]
CODE=34
EMAIL=soporte.es@orvan-software.example
EMAILPREV=soporte.es.edicion@orvan-software.example

[Alemania]
CODE=49
EMAIL=support.de@orvan-software.example
EMAILPREV=support.de.edition@orvan-software.example

[Francia]
CODE=33
EMAIL=support.fr@orvan-software.example
EMAILPREV=support.fr.edition@orvan-software.example

[Italia]
CODE=39
EMAIL=supporto.it@orvan-software.example
EMAILPREV=supporto.it.edizione@orvan-software.example

[México]
CODE=52
EMAIL=soporte.mx@orvan-software.example
EMAILPREV=soporte.mx.edicion@orvan-software.example

[Portugal]
CODE=351
EMAIL=suporte.pt@orvan-software.example
EMAILPREV=suporte.pt.edicao@orvan-software.example

[Reino Unido]
CODE=44
EMAIL=support.uk@orvan-software.example
EMAILPREV=support.uk.edition@orvan-software.example

[Estados Unidos]
CODE=1
EMAIL=support.us@orvan-software.example
EMAILPREV=support.us.edition@orvan-software.example

[OTHERS]
CODE=999
EMAIL=support@orvan-software.example
EMAILPREV=support.edition@orvan-software.example
