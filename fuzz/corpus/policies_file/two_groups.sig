KVPOLICIES	1
Date	2026-03-01 10:20:30
Browsers	C:\Program Files\Browser\browser.exe
Browsers	C:\Mail\mail.exe
Messengers	chat.exe
