<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutBox</name>
    <message>
        <source>Morvek Editor %1

Edits the stations, broadcasts and transmissions of the Morvek database of shortwave numbers stations and uploads the changes as one transaction.

</source>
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
    <name>ObjectNames</name>
    <message numerus="yes">
        <source>%Ln station(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission class(es)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln object(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unsent changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s). Upload them before closing?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
    <message>
        <source>Transaction files (*.xml);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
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
            <numerusform></numerusform>
        </translation>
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
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

%n entries not selected stay unsent.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
            <numerusform></numerusform>
        </translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrequencyEditor</name>
    <message>
        <source>%1 kHz</source>
        <translation type="unfinished"></translation>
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
    <name>TLKBoundControl</name>
    <message>
        <source>(several values)</source>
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
    <message>
        <source>%1 %2s</source>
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
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>%1[*] — Morvek Editor</source>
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
</context>
<context>
    <name>TMorvekBroadcastEndDelegate</name>
    <message>
        <source>The end is before the start.</source>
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
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
    <name>TReviewDialog</name>
    <message numerus="yes">
        <source>%Ln change(s) will be uploaded.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
            <numerusform></numerusform>
        </translation>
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
    <name>TStationEditor</name>
    <message numerus="yes">
        <source>Delete all %Ln broadcast(s) of %1?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln loaded transmission(s) will be deleted too.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
            <numerusform></numerusform>
        </translation>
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
            <numerusform></numerusform>
        </translation>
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
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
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
            <numerusform></numerusform>
        </translation>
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
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Applied %1 (%n change(s)).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from %3 were kept.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 are kept by another Morvek Editor that is running (%2). They are not offered here; close that editor to have them offered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
