user_pref("mail.account.account3.identities", "id5");
user_pref("mail.accountmanager.accounts", "account3");
user_pref("mail.identity.id5.useremail", "jen.adresa@example.cz");
