user_pref("mail.smtpserver.smtp1.hostname", "smtp.example.org");
user_pref("mail.smtpserver.smtp1.port", 25);
user_pref("mail.identity.id1.useremail", "me@example.org");
