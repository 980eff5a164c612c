user_pref("mail.smtpserver.a.hostname", "[::1]:2525");
user_pref("mail.smtpserver.b.hostname", "");
"a" "b" "c
