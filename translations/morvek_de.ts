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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licence: none granted yet; the authors reserve all rights.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address: %1

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Libraries:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Configuration: %1
Data (unsent changes): %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EConvertError</name>
    <message>
        <source>&quot;%1&quot; is an invalid integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid class id</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExmlParserError</name>
    <message>
        <source>XML parser error %1: %2 at line %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document&apos;s character encoding is not accepted here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an element has more than %1 attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document type declaration is too complex to be read here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document type declaration is malformed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document has a document type declaration, which is not accepted here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an element has more than %1 namespace declarations in force</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HTTPFailureText</name>
    <message>
        <source>the server&apos;s certificate has expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not valid yet (is this computer&apos;s clock right?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not from an authority this computer trusts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s certificate has been revoked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name than the address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s certificate was refused (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <extracomment>a size; %1 is a number under 1024</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <extracomment>a size; %1 is a number of kilobytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <extracomment>a size; %1 is a number of megabytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <extracomment>a size; %1 is a number of gigabytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the additional certificate file %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>the server sent nothing for %n seconds</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No connection to the server within %n seconds.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>there was not enough memory for the reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server offers only an outdated TLS version, which is not safe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server does not answer in TLS (is the address https where it should be http?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no secure connection could be set up (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy %1 could not be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s compressed reply does not decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s reply is not HTTP (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy %1 could not be reached (%2)</source>
        <extracomment>%1 is the proxy&apos;s address, %2 libcurl&apos;s own (English) text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy %1 failed (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server closed the connection without answering.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection ended before the whole reply had arrived.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HTTPResult</name>
    <message>
        <source>cancelled by the user</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LKCallFailureText</name>
    <message>
        <source>The server could not be reached. Check the server address in the login bar and the network connection, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not answer in time. Try again later; if it keeps happening, check the network connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server refused the request. Check what you entered, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not logged in, or the server has ended the login. Press Connect, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server ran into an error of its own. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s reply could not be understood. Check the server address in the login bar; if it is right, try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call to the server was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call to the server did not succeed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

Details: %2</source>
        <extracomment>%1 is the message, %2 the technical detail (the server&apos;s or the network&apos;s own words)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>%1 is what the command was about (&quot;Could not refresh the lists.&quot;), %2 what happened and what to do</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not log in: the user name or the password is wrong. Check them and press Connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not log in: the server did not answer with a login. Check the server address in the login bar, then press Connect again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LKErrorReporter</name>
    <message>
        <source>Error</source>
        <extracomment>the title of a message box that tells of an error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Transaction files (*.xml);;All files (*)</source>
        <extracomment>the kinds of file a dialog offers; the patterns in brackets stay as they are</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>the title of an error box</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MorvekUnixTime</name>
    <message>
        <source>%1 UTC</source>
        <extracomment>a point in time (%1, as 2001-09-09T01:46:40) and its time zone</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undefined</source>
        <extracomment>a broadcast&apos;s end that is not set</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjectNames</name>
    <message numerus="yes">
        <source>%Ln station(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission class(es)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln object(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReplyVerdict</name>
    <message>
        <source>API call %1 failed: %2.</source>
        <extracomment>%1 is the call&apos;s name, %2 why it failed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: the reply holds no &quot;%2&quot; element.</source>
        <extracomment>%1 is the call&apos;s name, %2 an element&apos;s name in the reply</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: the reply answers with %2 instead of %3.</source>
        <extracomment>%1 is the call&apos;s name, %2 names an object (&quot;station 12&quot;), %3 the id asked for</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems). %2 of %3 bytes received.</source>
        <extracomment>%1 is the call&apos;s name; %2 and %3 are numbers of bytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems). %2</source>
        <extracomment>%1 is the call&apos;s name, %2 what the connection said</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (the server points elsewhere)</source>
        <extracomment>%1 is the call&apos;s name, %2 the server&apos;s status line (number and text)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: %2 — the server moved to %3: change the address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (the proxy %3 asks for a user name and password)</source>
        <extracomment>%1 is the call&apos;s name, %2 the proxy&apos;s status line, %3 the proxy&apos;s address</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: %2</source>
        <extracomment>%1 is the call&apos;s name, %2 the server&apos;s status line (number and text)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAPITransport</name>
    <message>
        <source>API call %1 was not started: another call to the server is under way.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1: the server accepted the request, but its reply was cut off.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: cancelled by the user before anything was sent.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems).</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not login: %1.</source>
        <extracomment>%1 is the server&apos;s own words</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not login: the server answered with a web page, not a session id — is the address right, or does the network need a sign-in first?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not login: the server&apos;s reply is empty, not a session id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not login: the server&apos;s reply is not a valid session id.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBroadcast</name>
    <message>
        <source>undefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BCast #%1</source>
        <extracomment>how a broadcast without a name of its own is called</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBroadcastEditor</name>
    <message>
        <source>The end is before the start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Delete all %Ln transmission(s) of %1?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Delete all transmissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undefined end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>the field that holds the broadcast&apos;s type (data or continuous)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a transmission to this broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The broadcast is confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deletion of all transmissions of broadcast %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBroadcastType</name>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The buzzing of S28 is continuous.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An interruption in the buzzing of S28 for a message is a data broadcast.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCallProgress</name>
    <message>
        <source>Cancelling…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Uploading %Ln change(s)…</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging in…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching stations…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching transmission classes…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching modulations…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching the broadcasts of station %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching the transmissions of broadcast %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching station %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching broadcast %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching transmission %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching transmission class %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the server…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TChangeTracker</name>
    <message numerus="yes">
        <source>roll-back of %n entries</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>roll-back of the deletion of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>roll-back of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCloseGuard</name>
    <message>
        <source>Unsent changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s). Upload them before closing?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Usage: %1 [options] [FILE]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edits the stations, broadcasts and transmissions of the Morvek database of
shortwave numbers stations through its API, and uploads the changes as one
transaction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a saved transaction (File &gt; Save transaction as...) or a
kept journal, opened after start as File &gt; Open
transaction... opens it; its changes are applied after
the next Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show this text and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as %1, %2 and %3, are
passed on to Qt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings are kept in %1 (else
%2); unsent changes in a journal in
%3 (else %4).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than one FILE given: %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TConcurrentChanges</name>
    <message>
        <source>API call %1 failed: the reply holds no &quot;station&quot; element.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: the reply answers with station %2 instead of %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, which it belongs to</source>
        <extracomment>%1 is &quot;station 5&quot;: the object a rolled-back deletion needs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>the last two of a list: &quot;station 5, 2 broadcasts and 4 transmissions&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>merge of other editors&apos; changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: kept as another editor left it; your deletion is rolled back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: kept as another editor left it; your deletion is rolled back, and so is that of %2.</source>
        <extracomment>%2 lists what came back with it: &quot;station 5, which it belongs to, and 2 broadcasts&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: deleted by another editor too; nothing is left to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 → %3 (another editor&apos;s change)</source>
        <extracomment>%1 the object, %2 a value&apos;s caption, %3 the value another editor gave it</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TConflictDialog</name>
    <message>
        <source>Keep for %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 #%3</source>
        <extracomment>an object&apos;s kind, its name (with its owners&apos;) and its id</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>an object&apos;s kind and its name (with its owners&apos;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes of other editors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other editors changed these objects on the server since you loaded them, and so did you. Choose for each which value to keep: yours, or the one now on the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object</source>
        <extracomment>the column naming the object whose value collides</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <extracomment>the column naming which of the object&apos;s values collides</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you loaded it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yours</source>
        <comment>the column of the user&apos;s own values</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <extracomment>the column where the user picks the value to keep</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yours</source>
        <comment>the choice to keep the user&apos;s own value</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changed</source>
        <extracomment>what the user did to the object another editor deleted</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(the whole object)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deleted by another editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what you changed hangs on it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create it again as a new object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop your changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changed by another editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another editor added %1 to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changed by another editor, who added %1 to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deleted</source>
        <extracomment>what the user did to the object another editor changed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete it all the same</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep their newer version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep all yours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take all the server&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDatabaseCommands</name>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in to the database server with the user name and password given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get the base data set from the database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload every unsent change to the database. Your account needs the right to upload transactions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload only the entries selected in the transaction overview, with what they need; the rest stays unsent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>get the base data set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload the transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload the selected entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logged in to %1 as %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logged in. The password is not remembered: no secret store answered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not logged in: the login was refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not logged in: the login did not reach the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not log in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not get the base data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not check what other editors changed meanwhile, so nothing was uploaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) were restored without the server&apos;s values they were made against: what other editors changed since could not be checked.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Select the entries to upload in the transaction overview first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading… This may take a while, please wait…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload did not go through; the transaction is kept as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>

%n change(s) were not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

%n entries not selected stay unsent.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Upload successful.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made while the upload was under way were not part of it and are still unsent.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>the user name and the server&apos;s host the user is logged in to</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>the button that applies the choices about other editors&apos; changes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <extracomment>the button that goes on with the upload once other editors&apos; changes are decided</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload successful. Not every tab could be opened again: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s reply did not name the ids of some new objects it created: their later changes stay on new objects, which uploading would create twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They could not be placed again (%1); they were kept in %2 and will be offered after the next Connect.</source>
        <extracomment>&quot;They&quot;: the changes the sentence before counts; %1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They could not be placed again (%1), nor kept on disk (%2).</source>
        <extracomment>&quot;They&quot;: the changes the sentence before counts; %1 says why</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload cannot start:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TEditCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the values of the current object, to paste them onto others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the copied values to every selected object of the same kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the object whose values to copy, in a list or its editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No values have been copied: use Copy values on an object first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the objects to paste the values onto, in a list or an editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copied values are those of a %1; they cannot be pasted onto a %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TEditorTabs</name>
    <message>
        <source>No editor available to edit &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Several objects of the kind &apos;%1&apos; cannot be edited at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the current tab (its changes stay in the transaction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the next tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the previous tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transaction overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission classes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>Open &amp;recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget the transaction files opened or saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is no longer there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG drawing (*.svg)</source>
        <extracomment>the kinds of file a dialog offers; the patterns in brackets stay as they are</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save transaction as…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the unsent changes as a transaction file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open transaction…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply the changes of a transaction file (or a kept journal) as local edits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export chart…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the schedule chart on show as a PNG picture or an SVG drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the editor (unsent changes are asked about first)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <extracomment>an entry of Open recent: its mnemonic number (%1) and the file&apos;s name (%2)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a station&apos;s Schedule page to export its chart.</source>
        <extracomment>Schedule is the name of a page of the station editor</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chart was exported to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrequencyEditor</name>
    <message>
        <source>%1 kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency in kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove this frequency</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THTTPClient</name>
    <message>
        <source>Out of memory while receiving the reply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THTTPConnection</name>
    <message>
        <source>Could not initialise libcurl: %1</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create an HTTP client handle.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THTTPReceiver</name>
    <message>
        <source>the reply is larger than the limit of %1</source>
        <extracomment>%1 is a size</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there was not enough memory for the reply (%1 had arrived)</source>
        <extracomment>%1 is a size</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there was not enough memory for the reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <extracomment>a size; %1 is a number of bytes, said exactly</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server announced a reply of %1, more than the limit of %2</source>
        <extracomment>%1 and %2 are sizes</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THTTPTransferWatch</name>
    <message numerus="yes">
        <source>the server answered too slowly (%1 in %n seconds)</source>
        <extracomment>%1 is a size; %n a number of seconds</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Morvek Editor user guide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THistoryStep</name>
    <message>
        <source>deletion of %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot; or &quot;3 stations&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n new stations</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new broadcasts</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new transmissions</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>change of %1 of %2</source>
        <extracomment>undo step; %1 is a value&apos;s caption, %2 &quot;station 5&quot;
----------
undo step; %1 is a value&apos;s caption, %2 &quot;3 stations&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change of %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>change of %n objects</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>change of the transaction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TJournalKeeper</name>
    <message>
        <source>The journal of unsent changes &apos;%1&apos; is in use by another running Morvek Editor.</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the journal of unsent changes &apos;%1&apos;: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 why it could not be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the journal of unsent changes: %1</source>
        <extracomment>%1 is why it could not be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TJournalStore</name>
    <message>
        <source>Could not make the journal &apos;%1&apos;: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the journal database is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a journal of unsent changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the journal is of another version (%1)</source>
        <extracomment>%1 is the number of the journal&apos;s layout</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the journal database holds nothing of this work yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; cannot be read: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 why it cannot be read</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; has no first entry</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; is damaged: its entries do not follow</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; is damaged: an entry is out of the order</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read &apos;%1&apos;</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLKBoundControl</name>
    <message>
        <source>(several values)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLKConfig</name>
    <message>
        <source>Could not write the configuration file &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read the configuration file &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLKFileLock</name>
    <message>
        <source>Could not open the lock &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not lock &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLKListFilter</name>
    <message>
        <source>Search %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLKListView</name>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected rows&apos; objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>roll back changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a row to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the selected rows&apos; objects, as Return or a double click does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the rows to delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the rows whose changes to roll back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll back the changes of the selected rows&apos; objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the rows to copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the selected rows, for a spreadsheet or a text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLKLoginGate</name>
    <message>
        <source>Connect first to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLKObjectSelection</name>
    <message numerus="yes">
        <source>%n object(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TLKPropertyLink</name>
    <message>
        <source>The value was refused.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLKRTTITable</name>
    <message>
        <source>read error</source>
        <extracomment>a table cell whose value could not be read</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TListCheck</name>
    <message numerus="yes">
        <source>API call %1 failed: a reply element holds %n &quot;ID&quot; elements.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>API call %1 failed: element %2 of the list has no &quot;ID&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: element %2 of the list has the id &quot;%3&quot;, which is no server id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: the list holds the id %2 twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: the list of %2 elements holds a &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: the &quot;%2&quot; element holds a &quot;%3&quot; with an id among its %4 elements.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLoginBar</name>
    <message>
        <source>&amp;API server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <extracomment>the title of the tool bar with the server, the user name and the password</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>%1[*] — Morvek Editor</source>
        <extracomment>the window&apos;s title: the transaction file&apos;s name (%1) and the mark of unsent changes ([*])</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to use the editor, and its keyboard shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Morvek Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version, the licence, the libraries and the folders of the editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Morvek Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morvek Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainBar</source>
        <extracomment>the title of the tool bar with the commands, Undo and Redo</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[*]Morvek Editor</source>
        <extracomment>the window&apos;s title; [*] is where the mark of unsent changes goes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language changes when Morvek Editor starts again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekBroadcastEndDelegate</name>
    <message>
        <source>The end is before the start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekBroadcastTable</name>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>the column that shows the broadcast&apos;s type (data or continuous)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekDateTimeEditor</name>
    <message>
        <source>UTC, in the form YYYY-MM-DDThh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YYYY-MM-DDThh:mm:ss</source>
        <extracomment>the form of a time as typed: four-digit year, month, day, &quot;T&quot;, hours, minutes, seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid morvek datetime: &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekEditor</name>
    <message>
        <source>Roll back every change made to this object: it goes back to its state in the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>roll back this object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekEditorTab</name>
    <message>
        <source>%1: %2</source>
        <extracomment>a tab&apos;s caption: the object shown (%1) and the tab&apos;s title (%2)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* %1</source>
        <extracomment>a tab&apos;s caption (%1) while its object has unsent changes</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekExtendedStringEditor</name>
    <message>
        <source>Has a rendering in a foreign script or language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language of the foreign rendering, a tag such as &quot;ru&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lang</source>
        <extracomment>short for the language of the foreign rendering, shown in its empty field</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rendering in a foreign script or language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>foreign</source>
        <extracomment>the foreign rendering, shown in its empty field</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has foreign rendering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has foreign rendering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foreign rendering language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 foreign rendering language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foreign rendering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 foreign rendering</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekReview</name>
    <message>
        <source>%1: %2 → (none)</source>
        <extracomment>a value that went: &quot;Group 2 (Numbers): 12 34 → (none)&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekRowDeletion</name>
    <message>
        <source>Delete %1 %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its %1 that is loaded goes with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its %1 that are loaded go with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Their %1 that is loaded goes with them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Their %1 that are loaded go with them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekRowRollback</name>
    <message>
        <source>The selected objects were created here and have no copy in the database to go back to; delete them instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected objects have no changes to roll back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekSchedule</name>
    <message>
        <source>Broadcast %1 (data, confirmed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast %1 (data)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast %1 (continuous, confirmed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast %1 (continuous)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End: open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <extracomment>a frequency in the bar&apos;s tool tip; %2 is its modulation, if any</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kHz %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequencies: none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequencies: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekSession</name>
    <message>
        <source>Refresh first: no transmission classes are loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekStationTable</name>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EnigmaID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MorvekID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekTransactionTable</name>
    <message>
        <source>Kind</source>
        <extracomment>the column that shows the entry&apos;s kind (new, update, deletion)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekTransmissionClassTable</name>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekTransmissionTable</name>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <extracomment>the column of the transmission&apos;s class</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F.Callsign</source>
        <extracomment>the column of the call sign&apos;s foreign rendering, abbreviated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecordingURL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMorvekValidation</name>
    <message>
        <source>%1 has no station.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no broadcast.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 belongs to the new station %2, which is not part of the upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 belongs to the new broadcast %2, which is not part of the upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has neither an Enigma nor a Morvek identifier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was heard at %2, outside the time of %3.</source>
        <extracomment>%1 a transmission, %2 its time, %3 its broadcast</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group %1 of %2 follows no table of its class.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group %1 of %2 has %3 items, but its table %4 has %5 fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group %1 of %2: &quot;%3&quot; has %4 characters, more than the %5 of field %6.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ends (%2) before it starts (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has a frequency of %2 Hz: a frequency must be above 0 Hz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lists %2 Hz %3 twice.</source>
        <extracomment>%2 a frequency in Hz, %3 its modulation (&quot;USB&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TObjectBatch</name>
    <message>
        <source>paste of values onto %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot; or &quot;3 stations&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TObjectKey</name>
    <message>
        <source>station %1</source>
        <extracomment>an object named by its kind and id; a sentence fills it in</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>broadcast %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transmission %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transmission class %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n station</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stations</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n broadcast</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n broadcasts</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n transmission</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n transmissions</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>station</source>
        <extracomment>an object&apos;s kind, as a list or a message names it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transmission class</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProperty</name>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequencies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enigma ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morvek ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReviewDialog</name>
    <message numerus="yes">
        <source>%Ln change(s) will be uploaded.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Reading the changes…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln change(s) are not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks, so they are dropped when the upload is done.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Review the upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click to open its editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing looks wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload cannot start until the errors are fixed. Double-click an error to open the editor of its object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this review before every upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReviewModel</name>
    <message>
        <source>New objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merged from other editors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added because they are needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>an object as the review lists it: its kind, then its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>a value the upload does not carry: its caption, then the value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a group of the review: its title, then how many rows it holds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (was %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not sent)</source>
        <extracomment>a change the upload does not carry</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: added because %2 needs it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(new)</source>
        <extracomment>a value the server&apos;s copy lacks</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TScheduleChart</name>
    <message>
        <source>Schedule chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcasts as bars: time across, frequency up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wheel: zoom time. Shift+wheel, or the wheel over the kHz labels: zoom frequency.
Drag: move. Home: show all.
Click a bar: select its row. Double click: open the broadcast.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcasts by time (UTC) and frequency (kHz)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TScheduleChartPainter</name>
    <message>
        <source>kHz</source>
        <extracomment>the unit of the frequency axis</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of day (UTC), every broadcast folded onto one day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC, %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <extracomment>a broadcast type, as in the legend of the chart</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous</source>
        <extracomment>a broadcast type, as in the legend of the chart</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem</source>
        <extracomment>the legend&apos;s mark of a broadcast whose data has a problem</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no end</source>
        <extracomment>%1 is the arrow that marks a broadcast without an end</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No broadcasts to show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None of the broadcasts has a frequency.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSchedulePage</name>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One day (UTC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeline: every broadcast at its dates. One day: all of them folded onto one UTC day, so that regular slots line up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Logarithmic frequency scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out to every broadcast (Home)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source> (%1 data, %2 continuous)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 without frequency, not drawn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problems: none found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Problems (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSecretStore</name>
    <message>
        <source>Morvek Editor password for %1</source>
        <extracomment>the name of the saved password in the desktop&apos;s keyring; %1: the user name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSessionLoader</name>
    <message>
        <source>API call %1 failed: a reply element holds %2 &quot;ID&quot; elements.</source>
        <extracomment>%1 is the call&apos;s name, %2 a number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: the reply is not a valid XML document (%2)</source>
        <extracomment>%1 is the call&apos;s name, %2 the XML parser&apos;s own (English) words</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API call %1 failed: the reply changed the id of %2.</source>
        <extracomment>%1 is the call&apos;s name, %2 names an object: &quot;station 12&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot reload object from database which was created locally.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSessionUploader</name>
    <message>
        <source>The upload succeeded, but fetching the base data set afterwards failed: %1</source>
        <extracomment>%1 is why fetching failed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server accepted the upload, but its reply was cut off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server accepted the upload, but its reply was cut off.

What arrived of it:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 The server may have applied the upload: uploading again may create new objects twice.</source>
        <extracomment>%1 is why the call failed, a sentence</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStation</name>
    <message>
        <source>Stat #%1</source>
        <extracomment>how a station without a name of its own is called</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStationEditor</name>
    <message numerus="yes">
        <source>Delete all %Ln broadcast(s) of %1?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln loaded transmission(s) will be deleted too.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Delete all broadcasts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a broadcast to this station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Broadcasts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deletion of all broadcasts of station %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enigma ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morvek ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStationList</name>
    <message>
        <source>stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 station(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Add station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a new station</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStatusLine</name>
    <message>
        <source>The login has ended. Press Connect to log in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No pending changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln pending change(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Not connected</source>
        <extracomment>%1: the user and the server of the login, &quot;USER to HOST&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected as %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTransactionOverview</name>
    <message>
        <source>Upload selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload only the selected entries, with what they need; the rest stays unsent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>roll back entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload the selected entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected rows are no entries to roll back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll back all</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Roll back all %Ln entry(s)? Changed objects are fetched from the database again and deleted ones are no longer deleted; objects created here stay as they are.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Roll back</source>
        <extracomment>%1 is the symbol of rolling back</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll back the selected entries: changed objects are fetched from the database again, deleted ones are no longer deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll back every entry of the transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new %1 %2 was created here and has no copy in the database to go back to; delete it instead.</source>
        <extracomment>%1 is the kind of the object (as &quot;station&quot;), %2 its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These new objects were created here and have no copy in the database to go back to; delete them instead:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• %1 %2</source>
        <extracomment>a line of a list: a bullet, the kind of an object (as &quot;station&quot;) and its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTransmission</name>
    <message>
        <source>TX #%1</source>
        <extracomment>how a transmission without a name of its own is called</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group %1 (%2)</source>
        <extracomment>a caption: the group&apos;s number and its table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a group of the table &quot;%2&quot;, which its class does not have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: items beyond the fields of table &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTransmissionClass</name>
    <message numerus="yes">
        <source>The transmission class %1 cannot be deleted while %n loaded transmissions use it.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransmissionClassList</name>
    <message>
        <source>transmission classes</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 transmission class(es)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransmissionEditor</name>
    <message>
        <source>Timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s import does not take a transmission&apos;s recording url: a change of it is not sent when you upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s import does not take a transmission&apos;s remarks: a change of it is not sent when you upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group type to add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not sent on upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select group type to add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTransmissionGroupEditor</name>
    <message>
        <source>Move group up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move group down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove this group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TUndoCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo %1</source>
        <extracomment>%1: the step that is taken back, as the edit named it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo %1</source>
        <extracomment>%1: the step that is done again, as the edit named it</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TUnsentWork</name>
    <message>
        <source>line %1: %2</source>
        <extracomment>%1 is a line number of the file, %2 what is wrong there</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid frequency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid class id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid journal version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a station without an ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a broadcast without an ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a transmission without an ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown kind of object &quot;%1&quot;.</source>
        <extracomment>%1 is a kind of object as the file names it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a deletion of an object the server never knew.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is listed twice.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the deletion of %1 is listed twice.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the changes of %1 are listed twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is both changed and deleted.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a readable journal: %1</source>
        <extracomment>%1 is the XML parser&apos;s own (English) words</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this is not a journal of unsent work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the journal was written by a newer version of the program (format %1).</source>
        <extracomment>%1 is the number of the journal&apos;s format</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown journal format %1.</source>
        <extracomment>%1 is the number of the journal&apos;s format</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changes of a transmission class, which this program never makes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an object without an id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown kind of entry &quot;%1&quot;.</source>
        <extracomment>%1 is an element&apos;s name in the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the changes of %1 are missing.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a deleted mark without a server id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a readable transaction document: %1</source>
        <extracomment>%1 is the XML parser&apos;s own (English) words</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this is not a transaction document (its root is not &quot;morvek-transaction&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown element &quot;%1&quot;.</source>
        <extracomment>%1 is an element&apos;s name in the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be placed: the server no longer has it, or what it belongs to.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a new broadcast: its station %1 is not there</source>
        <extracomment>%1 is a station&apos;s id</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a new transmission: its broadcast %1 is not there</source>
        <extracomment>%1 is a broadcast&apos;s id</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a new transmission: no transmission class is loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the server no longer has it</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TUnsentWorkKeeper</name>
    <message>
        <source>Save transaction as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) were kept without the server&apos;s values they were made against: what other editors changed since cannot be checked</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from %3 were kept.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Unsent changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the unsent changes as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsent changes were kept; they will be offered again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the transaction to &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transaction was saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be opened as a transaction: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transaction of %1 will be applied after you connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not apply the transaction of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not apply the unsent changes: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Applied the transaction of %1 (%n change(s)).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Applied the unsent changes (%n change(s)).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Applied the transaction of %1, except:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied the unsent changes, except:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from an earlier run were kept.</source>
        <extracomment>%1: the server, %2: the user</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The unsent changes will be restored after you connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsent changes were saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the unsent changes to &apos;%1&apos;: %2 They will be restored after you connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal of unsent changes could not be read (%1). It was kept as %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 are kept by another Morvek Editor that is running (%3). They are not offered here; close that editor to have them offered.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Unsent changes are kept by another Morvek Editor that is running (%1). They are not offered here; close that editor to have them offered.</source>
        <extracomment>%1: the journal&apos;s file</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TxmlDocument</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
