<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>Morvek Editor %1

Edits the stations, broadcasts and transmissions of the Morvek database of shortwave numbers stations and uploads the changes as one transaction.

</source>
        <extracomment>&quot;Morvek Editor&quot; is the product&apos;s name and stays as it is</extracomment>
        <translation>Morvek Editor %1

Bearbeitet die Stationen, Aussendungen und Übertragungen der Morvek-Datenbank der Kurzwellen-Zahlensender und lädt die Änderungen als eine Transaktion hoch.

</translation>
    </message>
    <message>
        <source>Licence: none granted yet; the authors reserve all rights.
</source>
        <translation>Lizenz: noch keine erteilt; die Autoren behalten sich alle Rechte vor.
</translation>
    </message>
    <message>
        <source>Address: %1

</source>
        <translation>Adresse: %1

</translation>
    </message>
    <message>
        <source>Libraries:
</source>
        <translation>Bibliotheken:
</translation>
    </message>
    <message>
        <source>
Configuration: %1
Data (unsent changes): %2</source>
        <translation>
Konfiguration: %1
Daten (nicht hochgeladene Änderungen): %2</translation>
    </message>
</context>
<context>
    <name>EConvertError</name>
    <message>
        <source>&quot;%1&quot; is an invalid integer</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid class id</source>
        <translation>„%1“ ist keine gültige Klassen-ID</translation>
    </message>
</context>
<context>
    <name>ExmlParserError</name>
    <message>
        <source>XML parser error %1: %2 at line %3.</source>
        <translation>XML-Parserfehler %1: %2 in Zeile %3.</translation>
    </message>
    <message>
        <source>the document&apos;s character encoding is not accepted here</source>
        <translation>Die Zeichenkodierung des Dokuments wird hier nicht akzeptiert</translation>
    </message>
    <message>
        <source>an element has more than %1 attributes</source>
        <translation>Ein Element hat mehr als %1 Attribute</translation>
    </message>
    <message>
        <source>the document type declaration is too complex to be read here</source>
        <translation>Die Dokumenttyp-Deklaration ist zu komplex, um hier gelesen zu werden</translation>
    </message>
    <message>
        <source>the document type declaration is malformed</source>
        <translation>Die Dokumenttyp-Deklaration ist fehlerhaft</translation>
    </message>
    <message>
        <source>the document has a document type declaration, which is not accepted here</source>
        <translation>Das Dokument enthält eine Dokumenttyp-Deklaration, die hier nicht akzeptiert wird</translation>
    </message>
    <message>
        <source>an element has more than %1 namespace declarations in force</source>
        <translation>Bei einem Element gelten mehr als %1 Namensraum-Deklarationen</translation>
    </message>
</context>
<context>
    <name>HTTPFailureText</name>
    <message>
        <source>the server&apos;s certificate has expired</source>
        <translation>Das Zertifikat des Servers ist abgelaufen</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not valid yet (is this computer&apos;s clock right?)</source>
        <translation>Das Zertifikat des Servers ist noch nicht gültig (geht die Uhr dieses Computers richtig?)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not from an authority this computer trusts</source>
        <translation>Das Zertifikat des Servers stammt nicht von einer Stelle, der dieser Computer vertraut</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has been revoked</source>
        <translation>Das Zertifikat des Servers wurde widerrufen</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name than the address</source>
        <translation>Das Zertifikat des Servers lautet auf einen anderen Namen als die Adresse</translation>
    </message>
    <message>
        <source>the server&apos;s certificate was refused (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation>Das Zertifikat des Servers wurde abgelehnt (%1)</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <extracomment>a size; %1 is a number under 1024</extracomment>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <extracomment>a size; %1 is a number of kilobytes</extracomment>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <extracomment>a size; %1 is a number of megabytes</extracomment>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <extracomment>a size; %1 is a number of gigabytes</extracomment>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>the additional certificate file %1 could not be read</source>
        <translation>Die zusätzliche Zertifikatsdatei %1 konnte nicht gelesen werden</translation>
    </message>
    <message numerus="yes">
        <source>the server sent nothing for %n seconds</source>
        <translation>
            <numerusform>Der Server hat %n Sekunde lang nichts gesendet</numerusform>
            <numerusform>Der Server hat %n Sekunden lang nichts gesendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No connection to the server within %n seconds.</source>
        <translation>
            <numerusform>Innerhalb von %n Sekunde keine Verbindung zum Server.</numerusform>
            <numerusform>Innerhalb von %n Sekunden keine Verbindung zum Server.</numerusform>
        </translation>
    </message>
    <message>
        <source>there was not enough memory for the reply</source>
        <translation>Für die Antwort war nicht genug Speicher vorhanden</translation>
    </message>
    <message>
        <source>the server offers only an outdated TLS version, which is not safe</source>
        <translation>Der Server bietet nur eine veraltete TLS-Version an, die nicht sicher ist</translation>
    </message>
    <message>
        <source>the server does not answer in TLS (is the address https where it should be http?)</source>
        <translation>Der Server antwortet nicht mit TLS (steht in der Adresse https, wo http stehen sollte?)</translation>
    </message>
    <message>
        <source>no secure connection could be set up (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation>Es konnte keine sichere Verbindung aufgebaut werden (%1)</translation>
    </message>
    <message>
        <source>the proxy %1 could not be found</source>
        <translation>Der Proxy %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the server&apos;s compressed reply does not decode</source>
        <translation>Die komprimierte Antwort des Servers lässt sich nicht entpacken</translation>
    </message>
    <message>
        <source>the server&apos;s reply is not HTTP (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation>Die Antwort des Servers ist kein HTTP (%1)</translation>
    </message>
    <message>
        <source>the proxy %1 could not be reached (%2)</source>
        <extracomment>%1 is the proxy&apos;s address, %2 libcurl&apos;s own (English) text</extracomment>
        <translation>Der Proxy %1 ist nicht erreichbar (%2)</translation>
    </message>
    <message>
        <source>the proxy %1 failed (%2)</source>
        <translation>Fehler beim Proxy %1 (%2)</translation>
    </message>
    <message>
        <source>The server closed the connection without answering.</source>
        <translation>Der Server hat die Verbindung ohne Antwort geschlossen.</translation>
    </message>
    <message>
        <source>The connection ended before the whole reply had arrived.</source>
        <translation>Die Verbindung brach ab, bevor die ganze Antwort eingetroffen war.</translation>
    </message>
</context>
<context>
    <name>HTTPResult</name>
    <message>
        <source>cancelled by the user</source>
        <translation>vom Benutzer abgebrochen</translation>
    </message>
</context>
<context>
    <name>LKCallFailureText</name>
    <message>
        <source>The server could not be reached. Check the server address in the login bar and the network connection, then try again.</source>
        <translation>Der Server ist nicht erreichbar. Prüfen Sie die Serveradresse in der Anmeldeleiste und die Netzwerkverbindung und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The server did not answer in time. Try again later; if it keeps happening, check the network connection.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet. Versuchen Sie es später erneut; tritt das wiederholt auf, prüfen Sie die Netzwerkverbindung.</translation>
    </message>
    <message>
        <source>The server refused the request. Check what you entered, then try again.</source>
        <translation>Der Server hat die Anfrage abgelehnt. Prüfen Sie Ihre Eingaben und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>You are not logged in, or the server has ended the login. Press Connect, then try again.</source>
        <translation>Sie sind nicht angemeldet, oder der Server hat die Anmeldung beendet. Klicken Sie auf „Verbinden“ und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The server ran into an error of its own. Try again later.</source>
        <translation>Auf dem Server ist ein Fehler aufgetreten. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The server&apos;s reply could not be understood. Check the server address in the login bar; if it is right, try again later.</source>
        <translation>Die Antwort des Servers ist unverständlich. Prüfen Sie die Serveradresse in der Anmeldeleiste; ist sie richtig, versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The call to the server was cancelled.</source>
        <translation>Die Anfrage an den Server wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The call to the server did not succeed.</source>
        <translation>Die Anfrage an den Server ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>%1

Details: %2</source>
        <extracomment>%1 is the message, %2 the technical detail (the server&apos;s or the network&apos;s own words)</extracomment>
        <translation>%1

Details: %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>%1 is what the command was about (&quot;Could not refresh the lists.&quot;), %2 what happened and what to do</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Could not log in: the user name or the password is wrong. Check them and press Connect again.</source>
        <translation>Anmeldung fehlgeschlagen: Benutzername oder Passwort ist falsch. Prüfen Sie beides und klicken Sie erneut auf „Verbinden“.</translation>
    </message>
    <message>
        <source>Could not log in: the server did not answer with a login. Check the server address in the login bar, then press Connect again.</source>
        <translation>Anmeldung fehlgeschlagen: Der Server hat nicht mit einer Anmeldung geantwortet. Prüfen Sie die Serveradresse in der Anmeldeleiste und klicken Sie dann erneut auf „Verbinden“.</translation>
    </message>
</context>
<context>
    <name>LKErrorReporter</name>
    <message>
        <source>Error</source>
        <extracomment>the title of a message box that tells of an error</extracomment>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Transaction files (*.xml);;All files (*)</source>
        <extracomment>the kinds of file a dialog offers; the patterns in brackets stay as they are</extracomment>
        <translation>Transaktionsdateien (*.xml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>the title of an error box</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>MorvekUnixTime</name>
    <message>
        <source>%1 UTC</source>
        <extracomment>a point in time (%1, as 2001-09-09T01:46:40) and its time zone</extracomment>
        <translation>%1 UTC</translation>
    </message>
    <message>
        <source>undefined</source>
        <extracomment>a broadcast&apos;s end that is not set</extracomment>
        <translation>offen</translation>
    </message>
</context>
<context>
    <name>ObjectNames</name>
    <message numerus="yes">
        <source>%Ln station(s)</source>
        <translation>
            <numerusform>%Ln Station</numerusform>
            <numerusform>%Ln Stationen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln Aussendung</numerusform>
            <numerusform>%Ln Aussendungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation>
            <numerusform>%Ln Übertragung</numerusform>
            <numerusform>%Ln Übertragungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission class(es)</source>
        <translation>
            <numerusform>%Ln Übertragungsklasse</numerusform>
            <numerusform>%Ln Übertragungsklassen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln object(s)</source>
        <translation>
            <numerusform>%Ln Objekt</numerusform>
            <numerusform>%Ln Objekte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReplyVerdict</name>
    <message>
        <source>API call %1 failed: %2.</source>
        <extracomment>%1 is the call&apos;s name, %2 why it failed</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: %2.</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply holds no &quot;%2&quot; element.</source>
        <extracomment>%1 is the call&apos;s name, %2 an element&apos;s name in the reply</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: Die Antwort enthält kein Element „%2“.</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply answers with %2 instead of %3.</source>
        <extracomment>%1 is the call&apos;s name, %2 names an object (&quot;station 12&quot;), %3 the id asked for</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: Die Antwort liefert %2 statt %3.</translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems). %2 of %3 bytes received.</source>
        <extracomment>%1 is the call&apos;s name; %2 and %3 are numbers of bytes</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen (Verbindungsprobleme). %2 von %3 Byte empfangen.</translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems). %2</source>
        <extracomment>%1 is the call&apos;s name, %2 what the connection said</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen (Verbindungsprobleme). %2</translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (the server points elsewhere)</source>
        <extracomment>%1 is the call&apos;s name, %2 the server&apos;s status line (number and text)</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: %2 (der Server verweist auf eine andere Adresse)</translation>
    </message>
    <message>
        <source>API call %1 failed: %2 — the server moved to %3: change the address.</source>
        <translation>API-Aufruf %1 fehlgeschlagen: %2 – der Server ist nach %3 umgezogen: Ändern Sie die Adresse.</translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (the proxy %3 asks for a user name and password)</source>
        <extracomment>%1 is the call&apos;s name, %2 the proxy&apos;s status line, %3 the proxy&apos;s address</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: %2 (der Proxy %3 verlangt Benutzername und Passwort)</translation>
    </message>
    <message>
        <source>API call %1 failed: %2</source>
        <extracomment>%1 is the call&apos;s name, %2 the server&apos;s status line (number and text)</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (%3)</source>
        <translation>API-Aufruf %1 fehlgeschlagen: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>TAPITransport</name>
    <message>
        <source>API call %1 was not started: another call to the server is under way.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation>API-Aufruf %1 wurde nicht gestartet: Eine andere Anfrage an den Server läuft noch.</translation>
    </message>
    <message>
        <source>API call %1: the server accepted the request, but its reply was cut off.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation>API-Aufruf %1: Der Server hat die Anfrage angenommen, aber seine Antwort wurde abgeschnitten.</translation>
    </message>
    <message>
        <source>API call %1 failed: cancelled by the user before anything was sent.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: vom Benutzer abgebrochen, bevor etwas gesendet wurde.</translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems).</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen (Verbindungsprobleme).</translation>
    </message>
    <message>
        <source>Could not login: %1.</source>
        <extracomment>%1 is the server&apos;s own words</extracomment>
        <translation>Anmeldung fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>Could not login: the server answered with a web page, not a session id — is the address right, or does the network need a sign-in first?</source>
        <translation>Anmeldung fehlgeschlagen: Der Server hat mit einer Webseite geantwortet statt mit einer Sitzungs-ID – stimmt die Adresse, oder müssen Sie sich zuerst beim Netzwerk anmelden?</translation>
    </message>
    <message>
        <source>Could not login: the server&apos;s reply is empty, not a session id.</source>
        <translation>Anmeldung fehlgeschlagen: Die Antwort des Servers ist leer statt einer Sitzungs-ID.</translation>
    </message>
    <message>
        <source>Could not login: the server&apos;s reply is not a valid session id.</source>
        <translation>Anmeldung fehlgeschlagen: Die Antwort des Servers ist keine gültige Sitzungs-ID.</translation>
    </message>
</context>
<context>
    <name>TBroadcast</name>
    <message>
        <source>undefined</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>BCast #%1</source>
        <extracomment>how a broadcast without a name of its own is called</extracomment>
        <translation>Aussendung #%1</translation>
    </message>
</context>
<context>
    <name>TBroadcastEditor</name>
    <message>
        <source>The end is before the start.</source>
        <translation>Das Ende liegt vor dem Beginn.</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %Ln transmission(s) of %1?</source>
        <translation>
            <numerusform>Die %Ln Übertragung von %1 löschen?</numerusform>
            <numerusform>Alle %Ln Übertragungen von %1 löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete all transmissions</source>
        <translation>Alle Übertragungen löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>undefined end</source>
        <translation>offenes Ende</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>the field that holds the broadcast&apos;s type (data or continuous)</extracomment>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Add frequency</source>
        <translation>Frequenz hinzufügen</translation>
    </message>
    <message>
        <source>Add transmission</source>
        <translation>Übertragung hinzufügen</translation>
    </message>
    <message>
        <source>Add a transmission to this broadcast</source>
        <translation>Dieser Aussendung eine Übertragung hinzufügen</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Bestätigt</translation>
    </message>
    <message>
        <source>The broadcast is confirmed</source>
        <translation>Die Aussendung ist bestätigt</translation>
    </message>
    <message>
        <source>deletion of all transmissions of broadcast %1</source>
        <translation>Löschen aller Übertragungen der Aussendung %1</translation>
    </message>
</context>
<context>
    <name>TBroadcastType</name>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Durchgehend</translation>
    </message>
    <message>
        <source>The buzzing of S28 is continuous.</source>
        <translation>Das Summen von S28 ist eine durchgehende Aussendung.</translation>
    </message>
    <message>
        <source>An interruption in the buzzing of S28 for a message is a data broadcast.</source>
        <translation>Wird das Summen von S28 für eine Nachricht unterbrochen, ist das eine Datenaussendung.</translation>
    </message>
</context>
<context>
    <name>TCallProgress</name>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen …</translation>
    </message>
    <message>
        <source>Request %1 of %2</source>
        <translation>Anfrage %1 von %2</translation>
    </message>
    <message numerus="yes">
        <source>Uploading %Ln change(s)…</source>
        <translation>
            <numerusform>%Ln Änderung wird hochgeladen …</numerusform>
            <numerusform>%Ln Änderungen werden hochgeladen …</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Logging in…</source>
        <translation>Anmeldung läuft …</translation>
    </message>
    <message>
        <source>Fetching stations…</source>
        <translation>Stationen werden abgerufen …</translation>
    </message>
    <message>
        <source>Fetching transmission classes…</source>
        <translation>Übertragungsklassen werden abgerufen …</translation>
    </message>
    <message>
        <source>Fetching modulations…</source>
        <translation>Modulationen werden abgerufen …</translation>
    </message>
    <message>
        <source>Fetching the broadcasts of station %1…</source>
        <translation>Aussendungen der Station %1 werden abgerufen …</translation>
    </message>
    <message>
        <source>Fetching the transmissions of broadcast %1…</source>
        <translation>Übertragungen der Aussendung %1 werden abgerufen …</translation>
    </message>
    <message>
        <source>Fetching station %1…</source>
        <translation>Station %1 wird abgerufen …</translation>
    </message>
    <message>
        <source>Fetching broadcast %1…</source>
        <translation>Aussendung %1 wird abgerufen …</translation>
    </message>
    <message>
        <source>Fetching transmission %1…</source>
        <translation>Übertragung %1 wird abgerufen …</translation>
    </message>
    <message>
        <source>Fetching transmission class %1…</source>
        <translation>Übertragungsklasse %1 wird abgerufen …</translation>
    </message>
    <message>
        <source>Waiting for the server…</source>
        <translation>Warten auf den Server …</translation>
    </message>
</context>
<context>
    <name>TChangeTracker</name>
    <message numerus="yes">
        <source>roll-back of %n entries</source>
        <translation>
            <numerusform>Zurücksetzen von %n Eintrag</numerusform>
            <numerusform>Zurücksetzen von %n Einträgen</numerusform>
        </translation>
    </message>
    <message>
        <source>roll-back of the deletion of %1</source>
        <translation>Zurücksetzen der Löschung von %1</translation>
    </message>
    <message>
        <source>roll-back of %1</source>
        <translation>Zurücksetzen von %1</translation>
    </message>
</context>
<context>
    <name>TCloseGuard</name>
    <message>
        <source>Unsent changes</source>
        <translation>Nicht hochgeladene Änderungen</translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s). Upload them before closing?</source>
        <translation>
            <numerusform>%n nicht hochgeladene Änderung. Vor dem Schließen hochladen?</numerusform>
            <numerusform>%n nicht hochgeladene Änderungen. Vor dem Schließen hochladen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Save to file…</source>
        <translation>In Datei speichern …</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Usage: %1 [options] [FILE]</source>
        <translation>Aufruf: %1 [Optionen] [FILE]</translation>
    </message>
    <message>
        <source>Edits the stations, broadcasts and transmissions of the Morvek database of
shortwave numbers stations through its API, and uploads the changes as one
transaction.</source>
        <translation>Bearbeitet die Stationen, Aussendungen und Übertragungen der Morvek-Datenbank
der Kurzwellen-Zahlensender über deren API und lädt die Änderungen als eine
Transaktion hoch.</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>a saved transaction (File &gt; Save transaction as...) or a
kept journal, opened after start as File &gt; Open
transaction... opens it; its changes are applied after
the next Connect</source>
        <translation>eine gespeicherte Transaktion (Datei &gt; Transaktion
speichern unter ...) oder ein aufbewahrtes Journal;
wird nach dem Start wie mit Datei &gt; Transaktion öffnen ...
geöffnet und nach dem nächsten Verbinden angewendet</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>show this text and exit</source>
        <translation>diesen Text anzeigen und beenden</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>die Version anzeigen und beenden</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as %1, %2 and %3, are
passed on to Qt.</source>
        <translation>Qt-eigene Optionen wie %1, %2 und %3 werden
an Qt weitergegeben.</translation>
    </message>
    <message>
        <source>Settings are kept in %1 (else
%2); unsent changes in a journal in
%3 (else %4).</source>
        <translation>Einstellungen liegen in %1 (sonst
%2), nicht hochgeladene Änderungen im Journal
in %3 (sonst %4).</translation>
    </message>
    <message>
        <source>more than one FILE given: %1 and %2</source>
        <translation>mehr als eine Datei (FILE) angegeben: %1 und %2</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>Option %1 benötigt einen Wert</translation>
    </message>
</context>
<context>
    <name>TConcurrentChanges</name>
    <message>
        <source>API call %1 failed: the reply holds no &quot;station&quot; element.</source>
        <translation>API-Aufruf %1 fehlgeschlagen: Die Antwort enthält kein Element „station“.</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply answers with station %2 instead of %3.</source>
        <translation>API-Aufruf %1 fehlgeschlagen: Die Antwort liefert Station %2 statt %3.</translation>
    </message>
    <message>
        <source>%1, which it belongs to</source>
        <extracomment>%1 is &quot;station 5&quot;: the object a rolled-back deletion needs</extracomment>
        <translation>%1 (übergeordnet)</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>the last two of a list: &quot;station 5, 2 broadcasts and 4 transmissions&quot;</extracomment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>merge of other editors&apos; changes</source>
        <translation>Übernahme der Änderungen anderer Bearbeiter</translation>
    </message>
    <message>
        <source>%1: kept as another editor left it; your deletion is rolled back.</source>
        <translation>%1: bleibt in der Fassung eines anderen Bearbeiters erhalten; Ihre Löschung wird zurückgesetzt.</translation>
    </message>
    <message>
        <source>%1: kept as another editor left it; your deletion is rolled back, and so is that of %2.</source>
        <extracomment>%2 lists what came back with it: &quot;station 5, which it belongs to, and 2 broadcasts&quot;</extracomment>
        <translation>%1: bleibt in der Fassung eines anderen Bearbeiters erhalten; Ihre Löschung wird zurückgesetzt, ebenso für %2.</translation>
    </message>
    <message>
        <source>%1: deleted by another editor too; nothing is left to delete.</source>
        <translation>%1: auch von einem anderen Bearbeiter gelöscht; es bleibt nichts zu löschen.</translation>
    </message>
    <message>
        <source>%1: %2 → %3 (another editor&apos;s change)</source>
        <extracomment>%1 the object, %2 a value&apos;s caption, %3 the value another editor gave it</extracomment>
        <translation>%1: %2 → %3 (Änderung eines anderen Bearbeiters)</translation>
    </message>
</context>
<context>
    <name>TConflictDialog</name>
    <message>
        <source>Keep for %1, %2</source>
        <translation>Behalten für %1, %2</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>%1 %2 #%3</source>
        <extracomment>an object&apos;s kind, its name (with its owners&apos;) and its id</extracomment>
        <translation>%1 %2 #%3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>an object&apos;s kind and its name (with its owners&apos;)</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Changes of other editors</source>
        <translation>Änderungen anderer Bearbeiter</translation>
    </message>
    <message>
        <source>Other editors changed these objects on the server since you loaded them, and so did you. Choose for each which value to keep: yours, or the one now on the server.</source>
        <translation>Andere Bearbeiter haben diese Objekte auf dem Server geändert, seit Sie sie geladen haben – und Sie ebenfalls. Wählen Sie jeweils, welcher Wert bleiben soll: Ihrer oder der jetzt auf dem Server.</translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation>Konflikte</translation>
    </message>
    <message>
        <source>Object</source>
        <extracomment>the column naming the object whose value collides</extracomment>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Value</source>
        <extracomment>the column naming which of the object&apos;s values collides</extracomment>
        <translation>Wert</translation>
    </message>
    <message>
        <source>When you loaded it</source>
        <translation>Beim Laden</translation>
    </message>
    <message>
        <source>Now on the server</source>
        <translation>Jetzt auf dem Server</translation>
    </message>
    <message>
        <source>Yours</source>
        <comment>the column of the user&apos;s own values</comment>
        <translation>Bei Ihnen</translation>
    </message>
    <message>
        <source>Keep</source>
        <extracomment>the column where the user picks the value to keep</extracomment>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Yours</source>
        <comment>the choice to keep the user&apos;s own value</comment>
        <translation>Ihre Fassung</translation>
    </message>
    <message>
        <source>The server&apos;s</source>
        <translation>Die des Servers</translation>
    </message>
    <message>
        <source>changed</source>
        <extracomment>what the user did to the object another editor deleted</extracomment>
        <translation>geändert</translation>
    </message>
    <message>
        <source>(the whole object)</source>
        <translation>(das ganze Objekt)</translation>
    </message>
    <message>
        <source>deleted by another editor</source>
        <translation>von einem anderen Bearbeiter gelöscht</translation>
    </message>
    <message>
        <source>what you changed hangs on it</source>
        <translation>Ihre Änderungen hängen daran</translation>
    </message>
    <message>
        <source>Create it again as a new object</source>
        <translation>Als neues Objekt wieder anlegen</translation>
    </message>
    <message>
        <source>Drop your changes</source>
        <translation>Ihre Änderungen verwerfen</translation>
    </message>
    <message>
        <source>changed by another editor</source>
        <translation>von einem anderen Bearbeiter geändert</translation>
    </message>
    <message>
        <source>another editor added %1 to it</source>
        <translation>von einem anderen Bearbeiter um %1 ergänzt</translation>
    </message>
    <message>
        <source>changed by another editor, who added %1 to it</source>
        <translation>von einem anderen Bearbeiter geändert und um %1 ergänzt</translation>
    </message>
    <message>
        <source>deleted</source>
        <extracomment>what the user did to the object another editor changed</extracomment>
        <translation>gelöscht</translation>
    </message>
    <message>
        <source>Delete it all the same</source>
        <translation>Trotzdem löschen</translation>
    </message>
    <message>
        <source>Keep their newer version</source>
        <translation>Neuere Fassung behalten</translation>
    </message>
    <message>
        <source>Keep all yours</source>
        <translation>Alle Ihre behalten</translation>
    </message>
    <message>
        <source>Take all the server&apos;s</source>
        <translation>Alle vom Server übernehmen</translation>
    </message>
</context>
<context>
    <name>TDatabaseCommands</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Log in to the database server with the user name and password given</source>
        <translation>Mit dem angegebenen Benutzernamen und Passwort beim Datenbankserver anmelden</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Get the base data set from the database</source>
        <translation>Die Basisdaten aus der Datenbank abrufen</translation>
    </message>
    <message>
        <source>Upload transaction</source>
        <translation>Transaktion hochladen</translation>
    </message>
    <message>
        <source>Upload every unsent change to the database. Your account needs the right to upload transactions.</source>
        <translation>Alle nicht hochgeladenen Änderungen in die Datenbank hochladen. Ihr Konto benötigt dafür das Recht, Transaktionen hochzuladen.</translation>
    </message>
    <message>
        <source>Upload selected</source>
        <translation>Auswahl hochladen</translation>
    </message>
    <message>
        <source>Upload only the entries selected in the transaction overview, with what they need; the rest stays unsent</source>
        <translation>Nur die in der Transaktionsübersicht ausgewählten Einträge hochladen, samt allem, was sie benötigen; der Rest bleibt nicht hochgeladen</translation>
    </message>
    <message>
        <source>get the base data set</source>
        <translation>die Basisdaten abzurufen</translation>
    </message>
    <message>
        <source>upload the transaction</source>
        <translation>die Transaktion hochzuladen</translation>
    </message>
    <message>
        <source>upload the selected entries</source>
        <translation>die ausgewählten Einträge hochzuladen</translation>
    </message>
    <message>
        <source>&amp;Database</source>
        <translation>Date&amp;nbank</translation>
    </message>
    <message>
        <source>Logged in to %1 as %2.</source>
        <translation>Angemeldet bei %1 als %2.</translation>
    </message>
    <message>
        <source>Logged in. The password is not remembered: no secret store answered.</source>
        <translation>Angemeldet. Das Passwort wird nicht gespeichert: Kein Schlüsselbund hat geantwortet.</translation>
    </message>
    <message>
        <source>Not logged in: the login was refused.</source>
        <translation>Nicht angemeldet: Die Anmeldung wurde abgelehnt.</translation>
    </message>
    <message>
        <source>Not logged in: the login did not reach the server.</source>
        <translation>Nicht angemeldet: Die Anmeldung hat den Server nicht erreicht.</translation>
    </message>
    <message>
        <source>Could not log in.</source>
        <translation>Anmeldung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Could not get the base data set.</source>
        <translation>Die Basisdaten konnten nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Could not check what other editors changed meanwhile, so nothing was uploaded.</source>
        <translation>Es ließ sich nicht prüfen, was andere Bearbeiter inzwischen geändert haben; daher wurde nichts hochgeladen.</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) were restored without the server&apos;s values they were made against: what other editors changed since could not be checked.</source>
        <translation>
            <numerusform>%n Änderung wurde ohne die Werte des Servers wiederhergestellt, auf denen sie beruht: Was andere Bearbeiter seither geändert haben, ließ sich nicht prüfen.</numerusform>
            <numerusform>%n Änderungen wurden ohne die Werte des Servers wiederhergestellt, auf denen sie beruhen: Was andere Bearbeiter seither geändert haben, ließ sich nicht prüfen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Select the entries to upload in the transaction overview first.</source>
        <translation>Wählen Sie zuerst in der Transaktionsübersicht die Einträge aus, die hochgeladen werden sollen.</translation>
    </message>
    <message>
        <source>Uploading… This may take a while, please wait…</source>
        <translation>Wird hochgeladen … Das kann eine Weile dauern, bitte warten Sie …</translation>
    </message>
    <message>
        <source>Upload failed.</source>
        <translation>Hochladen fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The upload did not go through; the transaction is kept as it was.</source>
        <translation>Das Hochladen ist nicht durchgegangen; die Transaktion bleibt unverändert erhalten.</translation>
    </message>
    <message numerus="yes">
        <source>

%n change(s) were not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks.</source>
        <translation>
            <numerusform>

%n Änderung wurde nicht gesendet: Der Import des Servers übernimmt weder Aufnahme-URL noch Bemerkungen einer Übertragung.</numerusform>
            <numerusform>

%n Änderungen wurden nicht gesendet: Der Import des Servers übernimmt weder Aufnahme-URL noch Bemerkungen einer Übertragung.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

%n entries not selected stay unsent.</source>
        <translation>
            <numerusform>

%n nicht ausgewählter Eintrag bleibt nicht hochgeladen.</numerusform>
            <numerusform>

%n nicht ausgewählte Einträge bleiben nicht hochgeladen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Upload successful.</source>
        <translation>Hochladen erfolgreich.</translation>
    </message>
    <message>
        <source>Upload successful</source>
        <translation>Hochladen erfolgreich</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made while the upload was under way were not part of it and are still unsent.</source>
        <translation>
            <numerusform>%n Änderung, die während des Hochladens entstand, gehörte nicht dazu und ist weiterhin nicht hochgeladen.</numerusform>
            <numerusform>%n Änderungen, die während des Hochladens entstanden, gehörten nicht dazu und sind weiterhin nicht hochgeladen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>the user name and the server&apos;s host the user is logged in to</extracomment>
        <translation>%1 mit %2</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>the button that applies the choices about other editors&apos; changes</extracomment>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Upload</source>
        <extracomment>the button that goes on with the upload once other editors&apos; changes are decided</extracomment>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Upload successful. Not every tab could be opened again: %1</source>
        <translation>Hochladen erfolgreich. Nicht alle Reiter ließen sich wieder öffnen: %1</translation>
    </message>
    <message>
        <source>The server&apos;s reply did not name the ids of some new objects it created: their later changes stay on new objects, which uploading would create twice.</source>
        <translation>Die Antwort des Servers nannte die IDs einiger von ihm angelegter Objekte nicht: Deren spätere Änderungen bleiben an neuen Objekten, die beim Hochladen ein zweites Mal angelegt würden.</translation>
    </message>
    <message>
        <source>They could not be placed again (%1); they were kept in %2 and will be offered after the next Connect.</source>
        <extracomment>&quot;They&quot;: the changes the sentence before counts; %1 says why</extracomment>
        <translation>Ein erneutes Einordnen war nicht möglich (%1); eine Kopie liegt in %2 und wird nach dem nächsten Verbinden angeboten.</translation>
    </message>
    <message>
        <source>They could not be placed again (%1), nor kept on disk (%2).</source>
        <extracomment>&quot;They&quot;: the changes the sentence before counts; %1 says why</extracomment>
        <translation>Ein erneutes Einordnen war nicht möglich (%1), ebenso wenig das Aufbewahren auf der Festplatte (%2).</translation>
    </message>
    <message>
        <source>The upload cannot start:</source>
        <translation>Das Hochladen kann nicht beginnen:</translation>
    </message>
</context>
<context>
    <name>TEditCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Copy &amp;values</source>
        <translation>&amp;Werte kopieren</translation>
    </message>
    <message>
        <source>Keep the values of the current object, to paste them onto others</source>
        <translation>Die Werte des aktuellen Objekts merken, um sie in andere einzufügen</translation>
    </message>
    <message>
        <source>&amp;Paste values</source>
        <translation>Werte &amp;einfügen</translation>
    </message>
    <message>
        <source>Give the copied values to every selected object of the same kind</source>
        <translation>Die kopierten Werte allen ausgewählten Objekten derselben Art zuweisen</translation>
    </message>
    <message>
        <source>Copy values</source>
        <translation>Werte kopieren</translation>
    </message>
    <message>
        <source>Select the object whose values to copy, in a list or its editor.</source>
        <translation>Wählen Sie das Objekt, dessen Werte kopiert werden sollen, in einer Liste oder in seinem Editor aus.</translation>
    </message>
    <message>
        <source>Paste values</source>
        <translation>Werte einfügen</translation>
    </message>
    <message>
        <source>No values have been copied: use Copy values on an object first.</source>
        <translation>Es wurden keine Werte kopiert: Wenden Sie zuerst „Werte kopieren“ auf ein Objekt an.</translation>
    </message>
    <message>
        <source>Select the objects to paste the values onto, in a list or an editor.</source>
        <translation>Wählen Sie die Objekte, in die die Werte eingefügt werden sollen, in einer Liste oder in einem Editor aus.</translation>
    </message>
    <message>
        <source>The copied values are those of a %1; they cannot be pasted onto a %2.</source>
        <translation>Die kopierten Werte sind vom Typ %1; sie lassen sich nicht in ein Objekt vom Typ %2 einfügen.</translation>
    </message>
</context>
<context>
    <name>TEditorTabs</name>
    <message>
        <source>No editor available to edit &apos;%1&apos;.</source>
        <translation>Für „%1“ ist kein Editor verfügbar.</translation>
    </message>
    <message>
        <source>Several objects of the kind &apos;%1&apos; cannot be edited at once.</source>
        <translation>Mehrere Objekte vom Typ „%1“ lassen sich nicht gleichzeitig bearbeiten.</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Reiter schließen</translation>
    </message>
    <message>
        <source>Close the current tab (its changes stay in the transaction)</source>
        <translation>Den aktuellen Reiter schließen (seine Änderungen bleiben in der Transaktion)</translation>
    </message>
    <message>
        <source>Next tab</source>
        <translation>Nächster Reiter</translation>
    </message>
    <message>
        <source>Show the next tab</source>
        <translation>Den nächsten Reiter anzeigen</translation>
    </message>
    <message>
        <source>Previous tab</source>
        <translation>Vorheriger Reiter</translation>
    </message>
    <message>
        <source>Show the previous tab</source>
        <translation>Den vorherigen Reiter anzeigen</translation>
    </message>
    <message>
        <source>Transaction overview</source>
        <translation>Transaktionsübersicht</translation>
    </message>
    <message>
        <source>Transmission classes</source>
        <translation>Übertragungsklassen</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stationen</translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Forget the transaction files opened or saved</source>
        <translation>Die Liste der geöffneten oder gespeicherten Transaktionsdateien leeren</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is no longer there.</source>
        <translation>Die Datei „%1“ ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>Export chart</source>
        <translation>Sendeplan exportieren</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG drawing (*.svg)</source>
        <extracomment>the kinds of file a dialog offers; the patterns in brackets stay as they are</extracomment>
        <translation>PNG-Bild (*.png);;SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Save transaction as…</source>
        <translation>Transaktion speichern unter …</translation>
    </message>
    <message>
        <source>Save the unsent changes as a transaction file</source>
        <translation>Die nicht hochgeladenen Änderungen als Transaktionsdatei speichern</translation>
    </message>
    <message>
        <source>Open transaction…</source>
        <translation>Transaktion öffnen …</translation>
    </message>
    <message>
        <source>Apply the changes of a transaction file (or a kept journal) as local edits</source>
        <translation>Die Änderungen einer Transaktionsdatei (oder eines aufbewahrten Journals) als lokale Bearbeitungen übernehmen</translation>
    </message>
    <message>
        <source>Export chart…</source>
        <translation>Sendeplan exportieren …</translation>
    </message>
    <message>
        <source>Save the schedule chart on show as a PNG picture or an SVG drawing</source>
        <translation>Den angezeigten Sendeplan als PNG-Bild oder SVG-Zeichnung speichern</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close the editor (unsent changes are asked about first)</source>
        <translation>Den Editor schließen (zu nicht hochgeladenen Änderungen wird vorher nachgefragt)</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <extracomment>an entry of Open recent: its mnemonic number (%1) and the file&apos;s name (%2)</extracomment>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Show a station&apos;s Schedule page to export its chart.</source>
        <extracomment>Schedule is the name of a page of the station editor</extracomment>
        <translation>Öffnen Sie die Seite „Sendeplan“ einer Station, um ihren Sendeplan zu exportieren.</translation>
    </message>
    <message>
        <source>The chart was exported to %1.</source>
        <translation>Der Sendeplan wurde nach %1 exportiert.</translation>
    </message>
</context>
<context>
    <name>TFrequencyEditor</name>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Frequency in kHz</source>
        <translation>Frequenz in kHz</translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation>Modulation</translation>
    </message>
    <message>
        <source>Remove frequency</source>
        <translation>Frequenz entfernen</translation>
    </message>
    <message>
        <source>Remove this frequency</source>
        <translation>Diese Frequenz entfernen</translation>
    </message>
</context>
<context>
    <name>THTTPClient</name>
    <message>
        <source>Out of memory while receiving the reply.</source>
        <translation>Zu wenig Speicher beim Empfang der Antwort.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>THTTPConnection</name>
    <message>
        <source>Could not initialise libcurl: %1</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation>libcurl konnte nicht initialisiert werden: %1</translation>
    </message>
    <message>
        <source>Could not create an HTTP client handle.</source>
        <translation>Es konnte kein HTTP-Client-Handle angelegt werden.</translation>
    </message>
</context>
<context>
    <name>THTTPReceiver</name>
    <message>
        <source>the reply is larger than the limit of %1</source>
        <extracomment>%1 is a size</extracomment>
        <translation>Die Antwort überschreitet die Grenze von %1</translation>
    </message>
    <message>
        <source>there was not enough memory for the reply (%1 had arrived)</source>
        <extracomment>%1 is a size</extracomment>
        <translation>Für die Antwort war nicht genug Speicher vorhanden (%1 waren bereits eingetroffen)</translation>
    </message>
    <message>
        <source>there was not enough memory for the reply</source>
        <translation>Für die Antwort war nicht genug Speicher vorhanden</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <extracomment>a size; %1 is a number of bytes, said exactly</extracomment>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>the server announced a reply of %1, more than the limit of %2</source>
        <extracomment>%1 and %2 are sizes</extracomment>
        <translation>Der Server kündigte eine Antwort von %1 an, mehr als die Grenze von %2</translation>
    </message>
</context>
<context>
    <name>THTTPTransferWatch</name>
    <message numerus="yes">
        <source>the server answered too slowly (%1 in %n seconds)</source>
        <extracomment>%1 is a size; %n a number of seconds</extracomment>
        <translation>
            <numerusform>Der Server hat zu langsam geantwortet (%1 in %n Sekunde)</numerusform>
            <numerusform>Der Server hat zu langsam geantwortet (%1 in %n Sekunden)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Morvek Editor user guide</source>
        <translation>Morvek Editor – Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>THistoryStep</name>
    <message>
        <source>deletion of %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot; or &quot;3 stations&quot;</extracomment>
        <translation>Löschen von %1</translation>
    </message>
    <message>
        <source>new %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot;</extracomment>
        <translation>Anlegen von %1</translation>
    </message>
    <message numerus="yes">
        <source>%n new stations</source>
        <translation>
            <numerusform>Anlegen von %n Station</numerusform>
            <numerusform>Anlegen von %n Stationen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new broadcasts</source>
        <translation>
            <numerusform>Anlegen von %n Aussendung</numerusform>
            <numerusform>Anlegen von %n Aussendungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new transmissions</source>
        <translation>
            <numerusform>Anlegen von %n Übertragung</numerusform>
            <numerusform>Anlegen von %n Übertragungen</numerusform>
        </translation>
    </message>
    <message>
        <source>change of %1 of %2</source>
        <extracomment>undo step; %1 is a value&apos;s caption, %2 &quot;station 5&quot;
----------
undo step; %1 is a value&apos;s caption, %2 &quot;3 stations&quot;</extracomment>
        <translation>Änderung von %1 bei %2</translation>
    </message>
    <message>
        <source>change of %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot;</extracomment>
        <translation>Änderung von %1</translation>
    </message>
    <message numerus="yes">
        <source>change of %n objects</source>
        <translation>
            <numerusform>Änderung von %n Objekt</numerusform>
            <numerusform>Änderung von %n Objekten</numerusform>
        </translation>
    </message>
    <message>
        <source>change of the transaction</source>
        <translation>Änderung der Transaktion</translation>
    </message>
</context>
<context>
    <name>TJournalKeeper</name>
    <message>
        <source>The journal of unsent changes &apos;%1&apos; is in use by another running Morvek Editor.</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>Das Journal „%1“ der nicht hochgeladenen Änderungen wird bereits von einem anderen laufenden Morvek Editor verwendet.</translation>
    </message>
    <message>
        <source>Could not write the journal of unsent changes &apos;%1&apos;: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 why it could not be written</extracomment>
        <translation>Das Journal „%1“ der nicht hochgeladenen Änderungen konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not write the journal of unsent changes: %1</source>
        <extracomment>%1 is why it could not be written</extracomment>
        <translation>Das Journal der nicht hochgeladenen Änderungen konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>TJournalStore</name>
    <message>
        <source>Could not make the journal &apos;%1&apos;: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation>Das Journal „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>the journal database is empty</source>
        <translation>Die Journal-Datenbank ist leer</translation>
    </message>
    <message>
        <source>not a journal of unsent changes</source>
        <translation>Kein Journal nicht hochgeladener Änderungen</translation>
    </message>
    <message>
        <source>the journal is of another version (%1)</source>
        <extracomment>%1 is the number of the journal&apos;s layout</extracomment>
        <translation>Das Journal hat eine andere Version (%1)</translation>
    </message>
    <message>
        <source>the journal database holds nothing of this work yet</source>
        <translation>Die Journal-Datenbank enthält noch keinen Stand dieser Arbeit</translation>
    </message>
    <message>
        <source>the database is damaged</source>
        <translation>Die Datenbank ist beschädigt</translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; cannot be read: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 why it cannot be read</extracomment>
        <translation>Die Journal-Datenbank „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; has no first entry</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>Die Journal-Datenbank „%1“ hat keinen ersten Eintrag</translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; is damaged: its entries do not follow</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>Die Journal-Datenbank „%1“ ist beschädigt: Ihre Einträge sind nicht fortlaufend</translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; is damaged: an entry is out of the order</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>Die Journal-Datenbank „%1“ ist beschädigt: Ein Eintrag steht außer der Reihe</translation>
    </message>
    <message>
        <source>Could not read &apos;%1&apos;</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>„%1“ konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>TLKBoundControl</name>
    <message>
        <source>(several values)</source>
        <translation>(mehrere Werte)</translation>
    </message>
</context>
<context>
    <name>TLKConfig</name>
    <message>
        <source>Could not write the configuration file &apos;%1&apos;: %2</source>
        <translation>Die Konfigurationsdatei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not read the configuration file &apos;%1&apos;: %2</source>
        <translation>Die Konfigurationsdatei „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>TLKFileLock</name>
    <message>
        <source>Could not open the lock &apos;%1&apos;: %2</source>
        <translation>Die Sperrdatei „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Could not lock &apos;%1&apos;: %2</source>
        <translation>„%1“ konnte nicht gesperrt werden: %2</translation>
    </message>
</context>
<context>
    <name>TLKListFilter</name>
    <message>
        <source>Search %1</source>
        <translation>%1 durchsuchen</translation>
    </message>
</context>
<context>
    <name>TLKListView</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Delete the selected rows&apos; objects</source>
        <translation>Die Objekte der ausgewählten Zeilen löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>roll back changes</source>
        <translation>Änderungen zurückzusetzen</translation>
    </message>
    <message>
        <source>Select a row to open</source>
        <translation>Wählen Sie eine Zeile zum Öffnen aus</translation>
    </message>
    <message>
        <source>Open the selected rows&apos; objects, as Return or a double click does</source>
        <translation>Die Objekte der ausgewählten Zeilen öffnen, wie mit der Eingabetaste oder einem Doppelklick</translation>
    </message>
    <message>
        <source>Select the rows to delete</source>
        <translation>Wählen Sie die zu löschenden Zeilen aus</translation>
    </message>
    <message>
        <source>Select the rows whose changes to roll back</source>
        <translation>Wählen Sie die Zeilen aus, deren Änderungen zurückgesetzt werden sollen</translation>
    </message>
    <message>
        <source>Roll back the changes of the selected rows&apos; objects</source>
        <translation>Die Änderungen der Objekte in den ausgewählten Zeilen zurücksetzen</translation>
    </message>
    <message>
        <source>Select the rows to copy</source>
        <translation>Wählen Sie die zu kopierenden Zeilen aus</translation>
    </message>
    <message>
        <source>Copy the selected rows, for a spreadsheet or a text</source>
        <translation>Die ausgewählten Zeilen kopieren, für eine Tabellenkalkulation oder einen Text</translation>
    </message>
</context>
<context>
    <name>TLKLoginGate</name>
    <message>
        <source>Connect first to %1.</source>
        <translation>Verbinden Sie sich zuerst, um %1.</translation>
    </message>
</context>
<context>
    <name>TLKObjectSelection</name>
    <message numerus="yes">
        <source>%n object(s)</source>
        <translation>
            <numerusform>%n Objekt</numerusform>
            <numerusform>%n Objekte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TLKPropertyLink</name>
    <message>
        <source>The value was refused.</source>
        <translation>Der Wert wurde abgelehnt.</translation>
    </message>
</context>
<context>
    <name>TLKRTTITable</name>
    <message>
        <source>read error</source>
        <extracomment>a table cell whose value could not be read</extracomment>
        <translation>Lesefehler</translation>
    </message>
</context>
<context>
    <name>TLanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Sprache des Desktops</translation>
    </message>
</context>
<context>
    <name>TListCheck</name>
    <message numerus="yes">
        <source>API call %1 failed: a reply element holds %n &quot;ID&quot; elements.</source>
        <translation>
            <numerusform>API-Aufruf %1 fehlgeschlagen: Ein Element der Antwort enthält %n Element „ID“.</numerusform>
            <numerusform>API-Aufruf %1 fehlgeschlagen: Ein Element der Antwort enthält %n Elemente „ID“.</numerusform>
        </translation>
    </message>
    <message>
        <source>API call %1 failed: element %2 of the list has no &quot;ID&quot;.</source>
        <translation>API-Aufruf %1 fehlgeschlagen: Element %2 der Liste hat kein Element „ID“.</translation>
    </message>
    <message>
        <source>API call %1 failed: element %2 of the list has the id &quot;%3&quot;, which is no server id.</source>
        <translation>API-Aufruf %1 fehlgeschlagen: Element %2 der Liste hat die ID „%3“, die keine Server-ID ist.</translation>
    </message>
    <message>
        <source>API call %1 failed: the list holds the id %2 twice.</source>
        <translation>API-Aufruf %1 fehlgeschlagen: Die Liste enthält die ID %2 zweimal.</translation>
    </message>
    <message>
        <source>API call %1 failed: the list of %2 elements holds a &quot;%3&quot;.</source>
        <translation>API-Aufruf %1 fehlgeschlagen: Die Liste der Elemente %2 enthält ein Element „%3“.</translation>
    </message>
    <message>
        <source>API call %1 failed: the &quot;%2&quot; element holds a &quot;%3&quot; with an id among its %4 elements.</source>
        <translation>API-Aufruf %1 fehlgeschlagen: Das Element „%2“ enthält unter seinen Elementen %4 ein Element „%3“ mit einer ID.</translation>
    </message>
</context>
<context>
    <name>TLoginBar</name>
    <message>
        <source>&amp;API server:</source>
        <translation>&amp;API-Server:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Ben&amp;utzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Login</source>
        <extracomment>the title of the tool bar with the server, the user name and the password</extracomment>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>API server</source>
        <translation>API-Server</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Store password</source>
        <translation>Passwort speichern</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>%1[*] — Morvek Editor</source>
        <extracomment>the window&apos;s title: the transaction file&apos;s name (%1) and the mark of unsent changes ([*])</extracomment>
        <translation>%1[*] — Morvek Editor</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>Benutzer&amp;handbuch</translation>
    </message>
    <message>
        <source>How to use the editor, and its keyboard shortcuts</source>
        <translation>Bedienung des Editors und seine Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;About Morvek Editor</source>
        <translation>Ü&amp;ber Morvek Editor</translation>
    </message>
    <message>
        <source>The version, the licence, the libraries and the folders of the editor</source>
        <translation>Version, Lizenz, Bibliotheken und Ordner des Editors</translation>
    </message>
    <message>
        <source>About Morvek Editor</source>
        <translation>Über Morvek Editor</translation>
    </message>
    <message>
        <source>Morvek Editor</source>
        <translation>Morvek Editor</translation>
    </message>
    <message>
        <source>MainBar</source>
        <extracomment>the title of the tool bar with the commands, Undo and Redo</extracomment>
        <translation>Hauptleiste</translation>
    </message>
    <message>
        <source>[*]Morvek Editor</source>
        <extracomment>the window&apos;s title; [*] is where the mark of unsent changes goes</extracomment>
        <translation>[*]Morvek Editor</translation>
    </message>
    <message>
        <source>The language changes when Morvek Editor starts again.</source>
        <translation>Die Sprache wechselt beim nächsten Start von Morvek Editor.</translation>
    </message>
</context>
<context>
    <name>TMorvekBroadcastEndDelegate</name>
    <message>
        <source>The end is before the start.</source>
        <translation>Das Ende liegt vor dem Beginn.</translation>
    </message>
</context>
<context>
    <name>TMorvekBroadcastTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>the column that shows the broadcast&apos;s type (data or continuous)</extracomment>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
</context>
<context>
    <name>TMorvekDateTimeEditor</name>
    <message>
        <source>UTC, in the form YYYY-MM-DDThh:mm:ss</source>
        <translation>UTC, im Format JJJJ-MM-TTThh:mm:ss</translation>
    </message>
    <message>
        <source>UTC</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>YYYY-MM-DDThh:mm:ss</source>
        <extracomment>the form of a time as typed: four-digit year, month, day, &quot;T&quot;, hours, minutes, seconds</extracomment>
        <translation>JJJJ-MM-TTThh:mm:ss</translation>
    </message>
    <message>
        <source>Invalid morvek datetime: &apos;%1&apos;.</source>
        <translation>Ungültige Morvek-Zeitangabe: „%1“.</translation>
    </message>
</context>
<context>
    <name>TMorvekEditor</name>
    <message>
        <source>Roll back every change made to this object: it goes back to its state in the database.</source>
        <translation>Alle Änderungen an diesem Objekt zurücksetzen: Es erhält wieder seinen Stand aus der Datenbank.</translation>
    </message>
    <message>
        <source>roll back this object</source>
        <translation>dieses Objekt zurückzusetzen</translation>
    </message>
    <message>
        <source>Delete this object</source>
        <translation>Dieses Objekt löschen</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>TMorvekEditorTab</name>
    <message>
        <source>%1: %2</source>
        <extracomment>a tab&apos;s caption: the object shown (%1) and the tab&apos;s title (%2)</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>* %1</source>
        <extracomment>a tab&apos;s caption (%1) while its object has unsent changes</extracomment>
        <translation>* %1</translation>
    </message>
</context>
<context>
    <name>TMorvekExtendedStringEditor</name>
    <message>
        <source>Has a rendering in a foreign script or language</source>
        <translation>Hat eine Schreibweise in fremder Schrift oder Sprache</translation>
    </message>
    <message>
        <source>Language of the foreign rendering, a tag such as &quot;ru&quot;</source>
        <translation>Sprache der fremden Schreibweise, ein Kürzel wie „ru“</translation>
    </message>
    <message>
        <source>lang</source>
        <extracomment>short for the language of the foreign rendering, shown in its empty field</extracomment>
        <translation>Spr.</translation>
    </message>
    <message>
        <source>The rendering in a foreign script or language</source>
        <translation>Die Schreibweise in fremder Schrift oder Sprache</translation>
    </message>
    <message>
        <source>foreign</source>
        <extracomment>the foreign rendering, shown in its empty field</extracomment>
        <translation>fremd</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Has foreign rendering</source>
        <translation>Fremde Schreibweise vorhanden</translation>
    </message>
    <message>
        <source>%1 has foreign rendering</source>
        <translation>%1: fremde Schreibweise vorhanden</translation>
    </message>
    <message>
        <source>Foreign rendering language</source>
        <translation>Sprache der fremden Schreibweise</translation>
    </message>
    <message>
        <source>%1 foreign rendering language</source>
        <translation>%1: Sprache der fremden Schreibweise</translation>
    </message>
    <message>
        <source>Foreign rendering</source>
        <translation>Fremde Schreibweise</translation>
    </message>
    <message>
        <source>%1 foreign rendering</source>
        <translation>%1: fremde Schreibweise</translation>
    </message>
</context>
<context>
    <name>TMorvekReview</name>
    <message>
        <source>%1: %2 → (none)</source>
        <extracomment>a value that went: &quot;Group 2 (Numbers): 12 34 → (none)&quot;</extracomment>
        <translation>%1: %2 → (keine)</translation>
    </message>
</context>
<context>
    <name>TMorvekRowDeletion</name>
    <message>
        <source>Delete %1 %2?</source>
        <translation>%1 %2 löschen?</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>%1 löschen?</translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln Aussendung</numerusform>
            <numerusform>%Ln Aussendungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation>
            <numerusform>%Ln Übertragung</numerusform>
            <numerusform>%Ln Übertragungen</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Its %1 that is loaded goes with it.</source>
        <translation>Ebenfalls gelöscht wird das geladene zugehörige Objekt: %1.</translation>
    </message>
    <message>
        <source>Its %1 that are loaded go with it.</source>
        <translation>Ebenfalls gelöscht werden die geladenen zugehörigen Objekte: %1.</translation>
    </message>
    <message>
        <source>Their %1 that is loaded goes with them.</source>
        <translation>Ebenfalls gelöscht wird das geladene zugehörige Objekt: %1.</translation>
    </message>
    <message>
        <source>Their %1 that are loaded go with them.</source>
        <translation>Ebenfalls gelöscht werden die geladenen zugehörigen Objekte: %1.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TMorvekRowRollback</name>
    <message>
        <source>The selected objects were created here and have no copy in the database to go back to; delete them instead</source>
        <translation>Die ausgewählten Objekte wurden hier angelegt; in der Datenbank gibt es keine Fassung, zu der sie zurückkehren könnten. Löschen Sie sie stattdessen</translation>
    </message>
    <message>
        <source>The selected objects have no changes to roll back</source>
        <translation>Die ausgewählten Objekte haben keine Änderungen, die sich zurücksetzen ließen</translation>
    </message>
</context>
<context>
    <name>TMorvekSchedule</name>
    <message>
        <source>Broadcast %1 (data, confirmed)</source>
        <translation>Aussendung %1 (Daten, bestätigt)</translation>
    </message>
    <message>
        <source>Broadcast %1 (data)</source>
        <translation>Aussendung %1 (Daten)</translation>
    </message>
    <message>
        <source>Broadcast %1 (continuous, confirmed)</source>
        <translation>Aussendung %1 (durchgehend, bestätigt)</translation>
    </message>
    <message>
        <source>Broadcast %1 (continuous)</source>
        <translation>Aussendung %1 (durchgehend)</translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation>Beginn: %1</translation>
    </message>
    <message>
        <source>End: open</source>
        <translation>Ende: offen</translation>
    </message>
    <message>
        <source>End: %1</source>
        <translation>Ende: %1</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <extracomment>a frequency in the bar&apos;s tool tip; %2 is its modulation, if any</extracomment>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 kHz %2</source>
        <translation>%1 kHz %2</translation>
    </message>
    <message>
        <source>Frequencies: none</source>
        <translation>Frequenzen: keine</translation>
    </message>
    <message>
        <source>Frequencies: %1</source>
        <translation>Frequenzen: %1</translation>
    </message>
</context>
<context>
    <name>TMorvekSession</name>
    <message>
        <source>Refresh first: no transmission classes are loaded</source>
        <translation>Aktualisieren Sie zuerst: Es sind keine Übertragungsklassen geladen</translation>
    </message>
</context>
<context>
    <name>TMorvekStationTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>EnigmaID</source>
        <translation>Enigma-ID</translation>
    </message>
    <message>
        <source>MorvekID</source>
        <translation>Morvek-ID</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>TMorvekTransactionTable</name>
    <message>
        <source>Kind</source>
        <extracomment>the column that shows the entry&apos;s kind (new, update, deletion)</extracomment>
        <translation>Art</translation>
    </message>
    <message>
        <source>Target class</source>
        <translation>Zielklasse</translation>
    </message>
    <message>
        <source>Target ID</source>
        <translation>Ziel-ID</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>TMorvekTransmissionClassTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>Anzeigename</translation>
    </message>
</context>
<context>
    <name>TMorvekTransmissionTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Class</source>
        <extracomment>the column of the transmission&apos;s class</extracomment>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>F.Callsign</source>
        <extracomment>the column of the call sign&apos;s foreign rendering, abbreviated</extracomment>
        <translation>Fremd-Rufz.</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>RecordingURL</source>
        <translation>Aufnahme-URL</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
</context>
<context>
    <name>TMorvekValidation</name>
    <message>
        <source>%1 has no station.</source>
        <translation>%1 hat keine Station.</translation>
    </message>
    <message>
        <source>%1 has no broadcast.</source>
        <translation>%1 hat keine Aussendung.</translation>
    </message>
    <message>
        <source>%1 belongs to the new station %2, which is not part of the upload.</source>
        <translation>%1 gehört zur neuen Station %2, die nicht mit hochgeladen wird.</translation>
    </message>
    <message>
        <source>%1 belongs to the new broadcast %2, which is not part of the upload.</source>
        <translation>%1 gehört zur neuen Aussendung %2, die nicht mit hochgeladen wird.</translation>
    </message>
    <message>
        <source>%1 has neither an Enigma nor a Morvek identifier.</source>
        <translation>%1 hat weder eine Enigma-ID noch eine Morvek-ID.</translation>
    </message>
    <message>
        <source>%1 was heard at %2, outside the time of %3.</source>
        <extracomment>%1 a transmission, %2 its time, %3 its broadcast</extracomment>
        <translation>%1 (empfangen %2) liegt außerhalb der Sendezeit von %3.</translation>
    </message>
    <message>
        <source>Group %1 of %2 follows no table of its class.</source>
        <translation>Gruppe %1 von %2 folgt keiner Tabelle ihrer Klasse.</translation>
    </message>
    <message>
        <source>Group %1 of %2 has %3 items, but its table %4 has %5 fields.</source>
        <translation>Gruppe %1 von %2 hat %3 Elemente, ihre Tabelle %4 aber %5 Felder.</translation>
    </message>
    <message>
        <source>Group %1 of %2: &quot;%3&quot; has %4 characters, more than the %5 of field %6.</source>
        <translation>Gruppe %1 von %2: „%3“ hat %4 Zeichen, Feld %6 erlaubt nur %5.</translation>
    </message>
    <message>
        <source>%1 ends (%2) before it starts (%3).</source>
        <translation>Bei %1 liegt das Ende (%2) vor dem Beginn (%3).</translation>
    </message>
    <message>
        <source>%1 has a frequency of %2 Hz: a frequency must be above 0 Hz.</source>
        <translation>%1 hat eine Frequenz von %2 Hz: Eine Frequenz muss über 0 Hz liegen.</translation>
    </message>
    <message>
        <source>%1 lists %2 Hz %3 twice.</source>
        <extracomment>%2 a frequency in Hz, %3 its modulation (&quot;USB&quot;)</extracomment>
        <translation>%1 führt %2 Hz %3 doppelt auf.</translation>
    </message>
</context>
<context>
    <name>TObjectBatch</name>
    <message>
        <source>paste of values onto %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot; or &quot;3 stations&quot;</extracomment>
        <translation>Einfügen von Werten in %1</translation>
    </message>
</context>
<context>
    <name>TObjectKey</name>
    <message>
        <source>station %1</source>
        <extracomment>an object named by its kind and id; a sentence fills it in</extracomment>
        <translation>Station %1</translation>
    </message>
    <message>
        <source>broadcast %1</source>
        <translation>Aussendung %1</translation>
    </message>
    <message>
        <source>transmission %1</source>
        <translation>Übertragung %1</translation>
    </message>
    <message>
        <source>transmission class %1</source>
        <translation>Übertragungsklasse %1</translation>
    </message>
    <message numerus="yes">
        <source>%n station</source>
        <translation>
            <numerusform>%n Station</numerusform>
            <numerusform>%n Stationen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stations</source>
        <translation>
            <numerusform>%n Station</numerusform>
            <numerusform>%n Stationen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n broadcast</source>
        <translation>
            <numerusform>%n Aussendung</numerusform>
            <numerusform>%n Aussendungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n broadcasts</source>
        <translation>
            <numerusform>%n Aussendung</numerusform>
            <numerusform>%n Aussendungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n transmission</source>
        <translation>
            <numerusform>%n Übertragung</numerusform>
            <numerusform>%n Übertragungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n transmissions</source>
        <translation>
            <numerusform>%n Übertragung</numerusform>
            <numerusform>%n Übertragungen</numerusform>
        </translation>
    </message>
    <message>
        <source>station</source>
        <extracomment>an object&apos;s kind, as a list or a message names it</extracomment>
        <translation>Station</translation>
    </message>
    <message>
        <source>broadcast</source>
        <translation>Aussendung</translation>
    </message>
    <message>
        <source>transmission</source>
        <translation>Übertragung</translation>
    </message>
    <message>
        <source>transmission class</source>
        <translation>Übertragungsklasse</translation>
    </message>
</context>
<context>
    <name>TProperty</name>
    <message>
        <source>Start time</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Bestätigt</translation>
    </message>
    <message>
        <source>Frequencies</source>
        <translation>Frequenzen</translation>
    </message>
    <message>
        <source>Enigma ID</source>
        <translation>Enigma-ID</translation>
    </message>
    <message>
        <source>Morvek ID</source>
        <translation>Morvek-ID</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Transmission class</source>
        <translation>Übertragungsklasse</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Recording url</source>
        <translation>Aufnahme-URL</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
</context>
<context>
    <name>TReviewDialog</name>
    <message numerus="yes">
        <source>%Ln change(s) will be uploaded.</source>
        <translation>
            <numerusform>%Ln Änderung wird hochgeladen.</numerusform>
            <numerusform>%Ln Änderungen werden hochgeladen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading the changes…</source>
        <translation>Änderungen werden gelesen …</translation>
    </message>
    <message numerus="yes">
        <source>%Ln change(s) are not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks, so they are dropped when the upload is done.</source>
        <translation>
            <numerusform>%Ln Änderung wird nicht gesendet: Der Import des Servers übernimmt weder Aufnahme-URL noch Bemerkungen einer Übertragung, daher entfällt sie beim Hochladen.</numerusform>
            <numerusform>%Ln Änderungen werden nicht gesendet: Der Import des Servers übernimmt weder Aufnahme-URL noch Bemerkungen einer Übertragung, daher entfallen sie beim Hochladen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Review the upload</source>
        <translation>Hochladen prüfen</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>Checks:</source>
        <translation>Prüfungen:</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Double-click to open its editor</source>
        <translation>Doppelklick öffnet den zugehörigen Editor</translation>
    </message>
    <message>
        <source>Nothing looks wrong.</source>
        <translation>Keine Probleme gefunden.</translation>
    </message>
    <message>
        <source>The upload cannot start until the errors are fixed. Double-click an error to open the editor of its object.</source>
        <translation>Das Hochladen kann erst beginnen, wenn die Fehler behoben sind. Doppelklicken Sie auf einen Fehler, um den Editor des betroffenen Objekts zu öffnen.</translation>
    </message>
    <message>
        <source>Show this review before every upload</source>
        <translation>Diese Prüfung vor jedem Hochladen anzeigen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
</context>
<context>
    <name>TReviewModel</name>
    <message>
        <source>New objects</source>
        <translation>Neue Objekte</translation>
    </message>
    <message>
        <source>Changed objects</source>
        <translation>Geänderte Objekte</translation>
    </message>
    <message>
        <source>Deleted objects</source>
        <translation>Gelöschte Objekte</translation>
    </message>
    <message>
        <source>Merged from other editors</source>
        <translation>Von anderen Bearbeitern übernommen</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>Added because they are needed</source>
        <translation>Hinzugefügt, weil benötigt</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>an object as the review lists it: its kind, then its name</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>a value the upload does not carry: its caption, then the value</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a group of the review: its title, then how many rows it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 → %2: %3</source>
        <translation>%1 → %2: %3</translation>
    </message>
    <message>
        <source>%1 (was %2)</source>
        <translation>%1 (vorher %2)</translation>
    </message>
    <message>
        <source>%1 (not sent)</source>
        <extracomment>a change the upload does not carry</extracomment>
        <translation>%1 (nicht gesendet)</translation>
    </message>
    <message>
        <source>%1: added because %2 needs it</source>
        <translation>%1: hinzugefügt, da von %2 benötigt</translation>
    </message>
    <message>
        <source>(new)</source>
        <extracomment>a value the server&apos;s copy lacks</extracomment>
        <translation>(neu)</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
</context>
<context>
    <name>TScheduleChart</name>
    <message>
        <source>Schedule chart</source>
        <translation>Sendeplan-Diagramm</translation>
    </message>
    <message>
        <source>Broadcasts as bars: time across, frequency up</source>
        <translation>Aussendungen als Balken: Zeit waagerecht, Frequenz senkrecht</translation>
    </message>
    <message>
        <source>Could not write &apos;%1&apos;.</source>
        <translation>„%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not write &apos;%1&apos;: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Wheel: zoom time. Shift+wheel, or the wheel over the kHz labels: zoom frequency.
Drag: move. Home: show all.
Click a bar: select its row. Double click: open the broadcast.</source>
        <translation>Mausrad: Zeit zoomen. Umschalt+Mausrad oder Mausrad über der kHz-Beschriftung: Frequenz zoomen.
Ziehen: verschieben. Pos1: alles zeigen.
Klick auf einen Balken: seine Zeile auswählen. Doppelklick: Aussendung öffnen.</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Sendeplan</translation>
    </message>
    <message>
        <source>Broadcasts by time (UTC) and frequency (kHz)</source>
        <translation>Aussendungen nach Zeit (UTC) und Frequenz (kHz)</translation>
    </message>
</context>
<context>
    <name>TScheduleChartPainter</name>
    <message>
        <source>kHz</source>
        <extracomment>the unit of the frequency axis</extracomment>
        <translation>kHz</translation>
    </message>
    <message>
        <source>Time of day (UTC), every broadcast folded onto one day</source>
        <translation>Tageszeit (UTC), alle Aussendungen auf einen Tag gelegt</translation>
    </message>
    <message>
        <source>UTC, %1 to %2</source>
        <translation>UTC, %1 bis %2</translation>
    </message>
    <message>
        <source>Data</source>
        <extracomment>a broadcast type, as in the legend of the chart</extracomment>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Continuous</source>
        <extracomment>a broadcast type, as in the legend of the chart</extracomment>
        <translation>Durchgehend</translation>
    </message>
    <message>
        <source>Problem</source>
        <extracomment>the legend&apos;s mark of a broadcast whose data has a problem</extracomment>
        <translation>Problem</translation>
    </message>
    <message>
        <source>%1 no end</source>
        <extracomment>%1 is the arrow that marks a broadcast without an end</extracomment>
        <translation>%1 offenes Ende</translation>
    </message>
    <message>
        <source>No broadcasts to show.</source>
        <translation>Keine Aussendungen anzuzeigen.</translation>
    </message>
    <message>
        <source>None of the broadcasts has a frequency.</source>
        <translation>Keine der Aussendungen hat eine Frequenz.</translation>
    </message>
</context>
<context>
    <name>TSchedulePage</name>
    <message>
        <source>&amp;View</source>
        <translation>Ans&amp;icht</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>One day (UTC)</source>
        <translation>Ein Tag (UTC)</translation>
    </message>
    <message>
        <source>Timeline: every broadcast at its dates. One day: all of them folded onto one UTC day, so that regular slots line up.</source>
        <translation>Zeitleiste: jede Aussendung an ihrem tatsächlichen Datum. Ein Tag: alle auf einen UTC-Tag gelegt, sodass regelmäßige Sendezeiten untereinander stehen.</translation>
    </message>
    <message>
        <source>&amp;Logarithmic frequency scale</source>
        <translation>&amp;Logarithmische Frequenzskala</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Alles anzeigen</translation>
    </message>
    <message>
        <source>Zoom out to every broadcast (Home)</source>
        <translation>Herauszoomen, bis alle Aussendungen zu sehen sind (Pos1)</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln Aussendung</numerusform>
            <numerusform>%Ln Aussendungen</numerusform>
        </translation>
    </message>
    <message>
        <source> (%1 data, %2 continuous)</source>
        <translation> (Daten: %1, durchgehend: %2)</translation>
    </message>
    <message>
        <source>; %1 without frequency, not drawn</source>
        <translation>; %1 ohne Frequenz, nicht gezeichnet</translation>
    </message>
    <message>
        <source>Problems: none found</source>
        <translation>Probleme: keine gefunden</translation>
    </message>
    <message>
        <source>P&amp;roblems (%1)</source>
        <translation>P&amp;robleme (%1)</translation>
    </message>
</context>
<context>
    <name>TSecretStore</name>
    <message>
        <source>Morvek Editor password for %1</source>
        <extracomment>the name of the saved password in the desktop&apos;s keyring; %1: the user name</extracomment>
        <translation>Morvek Editor – Passwort für %1</translation>
    </message>
</context>
<context>
    <name>TSessionLoader</name>
    <message>
        <source>API call %1 failed: a reply element holds %2 &quot;ID&quot; elements.</source>
        <extracomment>%1 is the call&apos;s name, %2 a number</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: Ein Element der Antwort enthält %2 Elemente „ID“.</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply is not a valid XML document (%2)</source>
        <extracomment>%1 is the call&apos;s name, %2 the XML parser&apos;s own (English) words</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: Die Antwort ist kein gültiges XML-Dokument (%2)</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply changed the id of %2.</source>
        <extracomment>%1 is the call&apos;s name, %2 names an object: &quot;station 12&quot;</extracomment>
        <translation>API-Aufruf %1 fehlgeschlagen: Die Antwort hat die ID von %2 geändert.</translation>
    </message>
    <message>
        <source>Cannot reload object from database which was created locally.</source>
        <translation>Ein lokal angelegtes Objekt lässt sich nicht aus der Datenbank neu laden.</translation>
    </message>
</context>
<context>
    <name>TSessionUploader</name>
    <message>
        <source>The upload succeeded, but fetching the base data set afterwards failed: %1</source>
        <extracomment>%1 is why fetching failed</extracomment>
        <translation>Das Hochladen war erfolgreich, aber das anschließende Abrufen der Basisdaten ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The server accepted the upload, but its reply was cut off.</source>
        <translation>Der Server hat das Hochladen angenommen, aber seine Antwort wurde abgeschnitten.</translation>
    </message>
    <message>
        <source>The server accepted the upload, but its reply was cut off.

What arrived of it:
%1</source>
        <translation>Der Server hat das Hochladen angenommen, aber seine Antwort wurde abgeschnitten.

Eingetroffen ist davon:
%1</translation>
    </message>
    <message>
        <source>%1 The server may have applied the upload: uploading again may create new objects twice.</source>
        <extracomment>%1 is why the call failed, a sentence</extracomment>
        <translation>%1 Möglicherweise hat der Server das Hochladen bereits übernommen: Erneutes Hochladen kann neue Objekte doppelt anlegen.</translation>
    </message>
</context>
<context>
    <name>TStation</name>
    <message>
        <source>Stat #%1</source>
        <extracomment>how a station without a name of its own is called</extracomment>
        <translation>Station #%1</translation>
    </message>
</context>
<context>
    <name>TStationEditor</name>
    <message numerus="yes">
        <source>Delete all %Ln broadcast(s) of %1?</source>
        <translation>
            <numerusform>Die %Ln Aussendung von %1 löschen?</numerusform>
            <numerusform>Alle %Ln Aussendungen von %1 löschen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln loaded transmission(s) will be deleted too.</source>
        <translation>
            <numerusform>%Ln geladene Übertragung wird ebenfalls gelöscht.</numerusform>
            <numerusform>%Ln geladene Übertragungen werden ebenfalls gelöscht.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete all broadcasts</source>
        <translation>Alle Aussendungen löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add broadcast</source>
        <translation>Aussendung hinzufügen</translation>
    </message>
    <message>
        <source>Add a broadcast to this station</source>
        <translation>Dieser Station eine Aussendung hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Broadcasts</source>
        <translation>Auss&amp;endungen</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Sendeplan</translation>
    </message>
    <message>
        <source>deletion of all broadcasts of station %1</source>
        <translation>Löschen aller Aussendungen der Station %1</translation>
    </message>
    <message>
        <source>Enigma ID</source>
        <translation>Enigma-ID</translation>
    </message>
    <message>
        <source>Morvek ID</source>
        <translation>Morvek-ID</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>TStationList</name>
    <message>
        <source>stations</source>
        <translation>Stationen</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 station(s)</source>
        <translation>
            <numerusform>%1 von %2 Station</numerusform>
            <numerusform>%1 von %2 Stationen</numerusform>
        </translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Station hinzufügen</translation>
    </message>
    <message>
        <source>Add a new station</source>
        <translation>Eine neue Station hinzufügen</translation>
    </message>
</context>
<context>
    <name>TStatusLine</name>
    <message>
        <source>The login has ended. Press Connect to log in again.</source>
        <translation>Die Anmeldung ist beendet. Klicken Sie auf „Verbinden“, um sich erneut anzumelden.</translation>
    </message>
    <message>
        <source>No pending changes</source>
        <translation>Keine ausstehenden Änderungen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln pending change(s)</source>
        <translation>
            <numerusform>%Ln ausstehende Änderung</numerusform>
            <numerusform>%Ln ausstehende Änderungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Not connected</source>
        <extracomment>%1: the user and the server of the login, &quot;USER to HOST&quot;</extracomment>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Connected as %1</source>
        <translation>Verbunden als %1</translation>
    </message>
</context>
<context>
    <name>TTransactionOverview</name>
    <message>
        <source>Upload selected</source>
        <translation>Auswahl hochladen</translation>
    </message>
    <message>
        <source>Upload only the selected entries, with what they need; the rest stays unsent</source>
        <translation>Nur die ausgewählten Einträge hochladen, samt allem, was sie benötigen; der Rest bleibt nicht hochgeladen</translation>
    </message>
    <message>
        <source>roll back entries</source>
        <translation>Einträge zurückzusetzen</translation>
    </message>
    <message>
        <source>upload the selected entries</source>
        <translation>die ausgewählten Einträge hochzuladen</translation>
    </message>
    <message>
        <source>The selected rows are no entries to roll back</source>
        <translation>Die ausgewählten Zeilen sind keine Einträge, die sich zurücksetzen lassen</translation>
    </message>
    <message>
        <source>Roll back all</source>
        <translation>Alle zurücksetzen</translation>
    </message>
    <message numerus="yes">
        <source>Roll back all %Ln entry(s)? Changed objects are fetched from the database again and deleted ones are no longer deleted; objects created here stay as they are.</source>
        <translation>
            <numerusform>Den %Ln Eintrag zurücksetzen? Geänderte Objekte werden erneut aus der Datenbank abgerufen, gelöschte sind nicht mehr gelöscht; hier angelegte Objekte bleiben unverändert.</numerusform>
            <numerusform>Alle %Ln Einträge zurücksetzen? Geänderte Objekte werden erneut aus der Datenbank abgerufen, gelöschte sind nicht mehr gelöscht; hier angelegte Objekte bleiben unverändert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 Roll back</source>
        <extracomment>%1 is the symbol of rolling back</extracomment>
        <translation>%1 Zurücksetzen</translation>
    </message>
    <message>
        <source>Roll back the selected entries: changed objects are fetched from the database again, deleted ones are no longer deleted</source>
        <translation>Die ausgewählten Einträge zurücksetzen: Geänderte Objekte werden erneut aus der Datenbank abgerufen, gelöschte sind nicht mehr gelöscht</translation>
    </message>
    <message>
        <source>Roll back every entry of the transaction</source>
        <translation>Alle Einträge der Transaktion zurücksetzen</translation>
    </message>
    <message>
        <source>The new %1 %2 was created here and has no copy in the database to go back to; delete it instead.</source>
        <extracomment>%1 is the kind of the object (as &quot;station&quot;), %2 its name</extracomment>
        <translation>%1 %2 wurde hier neu angelegt; in der Datenbank gibt es keine Fassung, zu der das Objekt zurückkehren könnte. Löschen Sie es stattdessen.</translation>
    </message>
    <message>
        <source>These new objects were created here and have no copy in the database to go back to; delete them instead:</source>
        <translation>Diese neuen Objekte wurden hier angelegt; in der Datenbank gibt es keine Fassung, zu der sie zurückkehren könnten. Löschen Sie sie stattdessen:</translation>
    </message>
    <message>
        <source>• %1 %2</source>
        <extracomment>a line of a list: a bullet, the kind of an object (as &quot;station&quot;) and its name</extracomment>
        <translation>• %1 %2</translation>
    </message>
</context>
<context>
    <name>TTransmission</name>
    <message>
        <source>TX #%1</source>
        <extracomment>how a transmission without a name of its own is called</extracomment>
        <translation>Übertragung #%1</translation>
    </message>
    <message>
        <source>Group %1 (%2)</source>
        <extracomment>a caption: the group&apos;s number and its table</extracomment>
        <translation>Gruppe %1 (%2)</translation>
    </message>
    <message>
        <source>%1: a group of the table &quot;%2&quot;, which its class does not have</source>
        <translation>%1: eine Gruppe der Tabelle „%2“, die es in ihrer Klasse nicht gibt</translation>
    </message>
    <message>
        <source>%1: items beyond the fields of table &quot;%2&quot;</source>
        <translation>%1: Elemente über die Felder der Tabelle „%2“ hinaus</translation>
    </message>
</context>
<context>
    <name>TTransmissionClass</name>
    <message numerus="yes">
        <source>The transmission class %1 cannot be deleted while %n loaded transmissions use it.</source>
        <translation>
            <numerusform>Die Übertragungsklasse %1 kann nicht gelöscht werden, solange %n geladene Übertragung sie verwendet.</numerusform>
            <numerusform>Die Übertragungsklasse %1 kann nicht gelöscht werden, solange %n geladene Übertragungen sie verwenden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransmissionClassList</name>
    <message>
        <source>transmission classes</source>
        <translation>Übertragungsklassen</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 transmission class(es)</source>
        <translation>
            <numerusform>%1 von %2 Übertragungsklasse</numerusform>
            <numerusform>%1 von %2 Übertragungsklassen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransmissionEditor</name>
    <message>
        <source>Timestamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Recording url</source>
        <translation>Aufnahme-URL</translation>
    </message>
    <message>
        <source>The server&apos;s import does not take a transmission&apos;s recording url: a change of it is not sent when you upload.</source>
        <translation>Der Import des Servers übernimmt die Aufnahme-URL einer Übertragung nicht: Eine Änderung daran wird beim Hochladen nicht gesendet.</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <source>The server&apos;s import does not take a transmission&apos;s remarks: a change of it is not sent when you upload.</source>
        <translation>Der Import des Servers übernimmt die Bemerkungen einer Übertragung nicht: Eine Änderung daran wird beim Hochladen nicht gesendet.</translation>
    </message>
    <message>
        <source>Transmission class</source>
        <translation>Übertragungsklasse</translation>
    </message>
    <message>
        <source>Group type to add</source>
        <translation>Hinzuzufügender Gruppentyp</translation>
    </message>
    <message>
        <source>not sent on upload</source>
        <translation>beim Hochladen nicht gesendet</translation>
    </message>
    <message>
        <source>Select group type to add</source>
        <translation>Gruppentyp zum Hinzufügen wählen</translation>
    </message>
</context>
<context>
    <name>TTransmissionGroupEditor</name>
    <message>
        <source>Move group up</source>
        <translation>Gruppe nach oben verschieben</translation>
    </message>
    <message>
        <source>Move group down</source>
        <translation>Gruppe nach unten verschieben</translation>
    </message>
    <message>
        <source>Remove group</source>
        <translation>Gruppe entfernen</translation>
    </message>
    <message>
        <source>Remove this group</source>
        <translation>Diese Gruppe entfernen</translation>
    </message>
</context>
<context>
    <name>TUndoCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <extracomment>%1: the step that is taken back, as the edit named it</extracomment>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <extracomment>%1: the step that is done again, as the edit named it</extracomment>
        <translation>Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>TUnsentWork</name>
    <message>
        <source>line %1: %2</source>
        <extracomment>%1 is a line number of the file, %2 what is wrong there</extracomment>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid time.</source>
        <translation>„%1“ ist keine gültige Zeitangabe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid frequency.</source>
        <translation>„%1“ ist keine gültige Frequenz.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid class id.</source>
        <translation>„%1“ ist keine gültige Klassen-ID.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid id.</source>
        <translation>„%1“ ist keine gültige ID.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid journal version.</source>
        <translation>„%1“ ist keine gültige Journal-Version.</translation>
    </message>
    <message>
        <source>a station without an ID.</source>
        <translation>eine Station ohne ID.</translation>
    </message>
    <message>
        <source>a broadcast without an ID.</source>
        <translation>eine Aussendung ohne ID.</translation>
    </message>
    <message>
        <source>a transmission without an ID.</source>
        <translation>eine Übertragung ohne ID.</translation>
    </message>
    <message>
        <source>unknown kind of object &quot;%1&quot;.</source>
        <extracomment>%1 is a kind of object as the file names it</extracomment>
        <translation>unbekannte Objektart „%1“.</translation>
    </message>
    <message>
        <source>a deletion of an object the server never knew.</source>
        <translation>eine Löschung eines Objekts, das dem Server nie bekannt war.</translation>
    </message>
    <message>
        <source>%1 is listed twice.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1 ist doppelt aufgeführt.</translation>
    </message>
    <message>
        <source>the deletion of %1 is listed twice.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>Die Löschung von %1 ist doppelt aufgeführt.</translation>
    </message>
    <message>
        <source>the changes of %1 are listed twice.</source>
        <translation>Die Änderungen von %1 sind doppelt aufgeführt.</translation>
    </message>
    <message>
        <source>%1 is both changed and deleted.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1 ist zugleich geändert und gelöscht.</translation>
    </message>
    <message>
        <source>This is not a readable journal: %1</source>
        <extracomment>%1 is the XML parser&apos;s own (English) words</extracomment>
        <translation>Dies ist kein lesbares Journal: %1</translation>
    </message>
    <message>
        <source>this is not a journal of unsent work.</source>
        <translation>Dies ist kein Journal nicht hochgeladener Änderungen.</translation>
    </message>
    <message>
        <source>the journal was written by a newer version of the program (format %1).</source>
        <extracomment>%1 is the number of the journal&apos;s format</extracomment>
        <translation>Das Journal stammt von einer neueren Version des Programms (Format %1).</translation>
    </message>
    <message>
        <source>unknown journal format %1.</source>
        <extracomment>%1 is the number of the journal&apos;s format</extracomment>
        <translation>unbekanntes Journalformat %1.</translation>
    </message>
    <message>
        <source>changes of a transmission class, which this program never makes.</source>
        <translation>Änderungen einer Übertragungsklasse, die dieses Programm nie vornimmt.</translation>
    </message>
    <message>
        <source>an object without an id.</source>
        <translation>ein Objekt ohne ID.</translation>
    </message>
    <message>
        <source>unknown kind of entry &quot;%1&quot;.</source>
        <extracomment>%1 is an element&apos;s name in the file</extracomment>
        <translation>unbekannte Eintragsart „%1“.</translation>
    </message>
    <message>
        <source>the changes of %1 are missing.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>Die Änderungen von %1 fehlen.</translation>
    </message>
    <message>
        <source>a deleted mark without a server id.</source>
        <translation>eine Löschmarkierung ohne Server-ID.</translation>
    </message>
    <message>
        <source>This is not a readable transaction document: %1</source>
        <extracomment>%1 is the XML parser&apos;s own (English) words</extracomment>
        <translation>Dies ist kein lesbares Transaktionsdokument: %1</translation>
    </message>
    <message>
        <source>this is not a transaction document (its root is not &quot;morvek-transaction&quot;).</source>
        <translation>Dies ist kein Transaktionsdokument (sein Wurzelelement ist nicht „morvek-transaction“).</translation>
    </message>
    <message>
        <source>unknown element &quot;%1&quot;.</source>
        <extracomment>%1 is an element&apos;s name in the file</extracomment>
        <translation>unbekanntes Element „%1“.</translation>
    </message>
    <message>
        <source>%1 cannot be placed: the server no longer has it, or what it belongs to.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1 lässt sich nicht einordnen: Der Server hat das Objekt oder das übergeordnete Objekt nicht mehr.</translation>
    </message>
    <message>
        <source>a new broadcast: its station %1 is not there</source>
        <extracomment>%1 is a station&apos;s id</extracomment>
        <translation>Neue Aussendung: Die zugehörige Station %1 fehlt</translation>
    </message>
    <message>
        <source>a new transmission: its broadcast %1 is not there</source>
        <extracomment>%1 is a broadcast&apos;s id</extracomment>
        <translation>Neue Übertragung: Die zugehörige Aussendung %1 fehlt</translation>
    </message>
    <message>
        <source>a new transmission: no transmission class is loaded</source>
        <translation>Neue Übertragung: Es ist keine Übertragungsklasse geladen</translation>
    </message>
    <message>
        <source>%1: the server no longer has it</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1: auf dem Server nicht mehr vorhanden</translation>
    </message>
</context>
<context>
    <name>TUnsentWorkKeeper</name>
    <message>
        <source>Save transaction as</source>
        <translation>Transaktion speichern unter</translation>
    </message>
    <message>
        <source>Open transaction</source>
        <translation>Transaktion öffnen</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) were kept without the server&apos;s values they were made against: what other editors changed since cannot be checked</source>
        <translation>
            <numerusform>%n Änderung wurde ohne die Werte des Servers übernommen, auf denen sie beruht: Was andere Bearbeiter seither geändert haben, lässt sich nicht prüfen</numerusform>
            <numerusform>%n Änderungen wurden ohne die Werte des Servers übernommen, auf denen sie beruhen: Was andere Bearbeiter seither geändert haben, lässt sich nicht prüfen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from %3 were kept.</source>
        <translation>
            <numerusform>%n nicht hochgeladene Änderung für %1 (Benutzer %2, Stand %3) wurde aufbewahrt.</numerusform>
            <numerusform>%n nicht hochgeladene Änderungen für %1 (Benutzer %2, Stand %3) wurden aufbewahrt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsent changes</source>
        <translation>Nicht hochgeladene Änderungen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Save to file…</source>
        <translation>In Datei speichern …</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation>Später entscheiden</translation>
    </message>
    <message>
        <source>Save the unsent changes as</source>
        <translation>Nicht hochgeladene Änderungen speichern unter</translation>
    </message>
    <message>
        <source>The unsent changes were kept; they will be offered again.</source>
        <translation>Die nicht hochgeladenen Änderungen wurden aufbewahrt und werden erneut angeboten.</translation>
    </message>
    <message>
        <source>Could not save the transaction to &apos;%1&apos;: %2</source>
        <translation>Die Transaktion konnte nicht in „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The transaction was saved to %1.</source>
        <translation>Die Transaktion wurde in %1 gespeichert.</translation>
    </message>
    <message>
        <source>Could not read &apos;%1&apos;: %2</source>
        <translation>„%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be opened as a transaction: %2</source>
        <translation>Die Datei „%1“ lässt sich nicht als Transaktion öffnen: %2</translation>
    </message>
    <message>
        <source>The transaction of %1 will be applied after you connect.</source>
        <translation>Die Transaktion aus %1 wird nach dem Verbinden übernommen.</translation>
    </message>
    <message>
        <source>Could not apply the transaction of %1: %2</source>
        <translation>Die Transaktion aus %1 konnte nicht übernommen werden: %2</translation>
    </message>
    <message>
        <source>Could not apply the unsent changes: %1</source>
        <translation>Die nicht hochgeladenen Änderungen konnten nicht übernommen werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>Applied the transaction of %1 (%n change(s)).</source>
        <translation>
            <numerusform>Transaktion aus %1 übernommen (%n Änderung).</numerusform>
            <numerusform>Transaktion aus %1 übernommen (%n Änderungen).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Applied the unsent changes (%n change(s)).</source>
        <translation>
            <numerusform>Nicht hochgeladene Änderungen übernommen (%n Änderung).</numerusform>
            <numerusform>Nicht hochgeladene Änderungen übernommen (%n Änderungen).</numerusform>
        </translation>
    </message>
    <message>
        <source>Applied the transaction of %1, except:</source>
        <translation>Transaktion aus %1 übernommen, außer:</translation>
    </message>
    <message>
        <source>Applied the unsent changes, except:</source>
        <translation>Nicht hochgeladene Änderungen übernommen, außer:</translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from an earlier run were kept.</source>
        <extracomment>%1: the server, %2: the user</extracomment>
        <translation>
            <numerusform>%n nicht hochgeladene Änderung für %1 (Benutzer %2) aus einer früheren Sitzung wurde aufbewahrt.</numerusform>
            <numerusform>%n nicht hochgeladene Änderungen für %1 (Benutzer %2) aus einer früheren Sitzung wurden aufbewahrt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The unsent changes will be restored after you connect.</source>
        <translation>Die nicht hochgeladenen Änderungen werden nach dem Verbinden wiederhergestellt.</translation>
    </message>
    <message>
        <source>The unsent changes were saved to %1.</source>
        <translation>Die nicht hochgeladenen Änderungen wurden in %1 gespeichert.</translation>
    </message>
    <message>
        <source>Could not save the unsent changes to &apos;%1&apos;: %2 They will be restored after you connect.</source>
        <translation>Die nicht hochgeladenen Änderungen konnten nicht in „%1“ gespeichert werden: %2 Sie werden nach dem Verbinden wiederhergestellt.</translation>
    </message>
    <message>
        <source>The journal of unsent changes could not be read (%1). It was kept as %2.</source>
        <translation>Das Journal der nicht hochgeladenen Änderungen konnte nicht gelesen werden (%1). Es wurde als %2 aufbewahrt.</translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 are kept by another Morvek Editor that is running (%3). They are not offered here; close that editor to have them offered.</source>
        <translation>
            <numerusform>%n nicht hochgeladene Änderung für %1 (Benutzer %2) wird von einem anderen laufenden Morvek Editor aufbewahrt (%3). Sie wird hier nicht angeboten; schließen Sie den anderen Editor, damit sie angeboten wird.</numerusform>
            <numerusform>%n nicht hochgeladene Änderungen für %1 (Benutzer %2) werden von einem anderen laufenden Morvek Editor aufbewahrt (%3). Sie werden hier nicht angeboten; schließen Sie den anderen Editor, damit sie angeboten werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsent changes are kept by another Morvek Editor that is running (%1). They are not offered here; close that editor to have them offered.</source>
        <extracomment>%1: the journal&apos;s file</extracomment>
        <translation>Nicht hochgeladene Änderungen werden von einem anderen laufenden Morvek Editor aufbewahrt (%1). Sie werden hier nicht angeboten; schließen Sie den anderen Editor, damit sie angeboten werden.</translation>
    </message>
</context>
<context>
    <name>TxmlDocument</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden</translation>
    </message>
</context>
</TS>
