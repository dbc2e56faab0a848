<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>HTTPFailureText</name>
    <message numerus="yes">
        <source>the server sent nothing for %n seconds</source>
        <translation>
            <numerusform>the server sent nothing for %n second</numerusform>
            <numerusform>the server sent nothing for %n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No connection to the server within %n seconds.</source>
        <translation>
            <numerusform>No connection to the server within %n second.</numerusform>
            <numerusform>No connection to the server within %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ObjectNames</name>
    <message numerus="yes">
        <source>%Ln station(s)</source>
        <translation>
            <numerusform>%Ln station</numerusform>
            <numerusform>%Ln stations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln broadcast</numerusform>
            <numerusform>%Ln broadcasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation>
            <numerusform>%Ln transmission</numerusform>
            <numerusform>%Ln transmissions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission class(es)</source>
        <translation>
            <numerusform>%Ln transmission class</numerusform>
            <numerusform>%Ln transmission classes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln object(s)</source>
        <translation>
            <numerusform>%Ln object</numerusform>
            <numerusform>%Ln objects</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TBroadcastEditor</name>
    <message numerus="yes">
        <source>Delete all %Ln transmission(s) of %1?</source>
        <translation>
            <numerusform>Delete the %Ln transmission of %1?</numerusform>
            <numerusform>Delete all %Ln transmissions of %1?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCallProgress</name>
    <message numerus="yes">
        <source>Uploading %Ln change(s)…</source>
        <translation>
            <numerusform>Uploading %Ln change…</numerusform>
            <numerusform>Uploading %Ln changes…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TChangeTracker</name>
    <message numerus="yes">
        <source>roll-back of %n entries</source>
        <translation>
            <numerusform>roll-back of %n entry</numerusform>
            <numerusform>roll-back of %n entries</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCloseGuard</name>
    <message numerus="yes">
        <source>%n unsent change(s). Upload them before closing?</source>
        <translation>
            <numerusform>%n unsent change. Upload it before closing?</numerusform>
            <numerusform>%n unsent changes. Upload them before closing?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TDatabaseCommands</name>
    <message numerus="yes">
        <source>

%n entries not selected stay unsent.</source>
        <translation>
            <numerusform>

%n entry not selected stays unsent.</numerusform>
            <numerusform>

%n entries not selected stay unsent.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) were restored without the server&apos;s values they were made against: what other editors changed since could not be checked.</source>
        <translation>
            <numerusform>%n change was restored without the server&apos;s values it was made against: what other editors changed since could not be checked.</numerusform>
            <numerusform>%n changes were restored without the server&apos;s values they were made against: what other editors changed since could not be checked.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

%n change(s) were not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks.</source>
        <translation>
            <numerusform>

%n change was not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks.</numerusform>
            <numerusform>

%n changes were not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made while the upload was under way were not part of it and are still unsent.</source>
        <translation>
            <numerusform>%n change made while the upload was under way was not part of it and is still unsent.</numerusform>
            <numerusform>%n changes made while the upload was under way were not part of it and are still unsent.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>THTTPTransferWatch</name>
    <message numerus="yes">
        <source>the server answered too slowly (%1 in %n seconds)</source>
        <extracomment>%1 is a size; %n a number of seconds</extracomment>
        <translation>
            <numerusform>the server answered too slowly (%1 in %n second)</numerusform>
            <numerusform>the server answered too slowly (%1 in %n seconds)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>THistoryStep</name>
    <message numerus="yes">
        <source>%n new stations</source>
        <translation>
            <numerusform>%n new station</numerusform>
            <numerusform>%n new stations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new broadcasts</source>
        <translation>
            <numerusform>%n new broadcast</numerusform>
            <numerusform>%n new broadcasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new transmissions</source>
        <translation>
            <numerusform>%n new transmission</numerusform>
            <numerusform>%n new transmissions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>change of %n objects</source>
        <translation>
            <numerusform>change of %n object</numerusform>
            <numerusform>change of %n objects</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TLKObjectSelection</name>
    <message numerus="yes">
        <source>%n object(s)</source>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TListCheck</name>
    <message numerus="yes">
        <source>API call %1 failed: a reply element holds %n &quot;ID&quot; elements.</source>
        <translation>
            <numerusform>API call %1 failed: a reply element holds %n &quot;ID&quot; element.</numerusform>
            <numerusform>API call %1 failed: a reply element holds %n &quot;ID&quot; elements.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TMorvekRowDeletion</name>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln broadcast</numerusform>
            <numerusform>%Ln broadcasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation>
            <numerusform>%Ln transmission</numerusform>
            <numerusform>%Ln transmissions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TObjectKey</name>
    <message numerus="yes">
        <source>%n station</source>
        <translation>
            <numerusform>%n station</numerusform>
            <numerusform>%n stations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stations</source>
        <translation>
            <numerusform>%n station</numerusform>
            <numerusform>%n stations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n broadcast</source>
        <translation>
            <numerusform>%n broadcast</numerusform>
            <numerusform>%n broadcasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n broadcasts</source>
        <translation>
            <numerusform>%n broadcast</numerusform>
            <numerusform>%n broadcasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n transmission</source>
        <translation>
            <numerusform>%n transmission</numerusform>
            <numerusform>%n transmissions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n transmissions</source>
        <translation>
            <numerusform>%n transmission</numerusform>
            <numerusform>%n transmissions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TReviewDialog</name>
    <message numerus="yes">
        <source>%Ln change(s) will be uploaded.</source>
        <translation>
            <numerusform>%Ln change will be uploaded.</numerusform>
            <numerusform>%Ln changes will be uploaded.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln change(s) are not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks, so they are dropped when the upload is done.</source>
        <translation>
            <numerusform>%Ln change is not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks, so it is dropped when the upload is done.</numerusform>
            <numerusform>%Ln changes are not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks, so they are dropped when the upload is done.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TSchedulePage</name>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln broadcast</numerusform>
            <numerusform>%Ln broadcasts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStationEditor</name>
    <message numerus="yes">
        <source>Delete all %Ln broadcast(s) of %1?</source>
        <translation>
            <numerusform>Delete the %Ln broadcast of %1?</numerusform>
            <numerusform>Delete all %Ln broadcasts of %1?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln loaded transmission(s) will be deleted too.</source>
        <translation>
            <numerusform>%Ln loaded transmission will be deleted too.</numerusform>
            <numerusform>%Ln loaded transmissions will be deleted too.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStationList</name>
    <message numerus="yes">
        <source>%1 of %2 station(s)</source>
        <translation>
            <numerusform>%1 of %2 station</numerusform>
            <numerusform>%1 of %2 stations</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStatusLine</name>
    <message numerus="yes">
        <source>%Ln pending change(s)</source>
        <translation>
            <numerusform>%Ln pending change</numerusform>
            <numerusform>%Ln pending changes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransactionOverview</name>
    <message numerus="yes">
        <source>Roll back all %Ln entry(s)? Changed objects are fetched from the database again and deleted ones are no longer deleted; objects created here stay as they are.</source>
        <translation>
            <numerusform>Roll back the %Ln entry? A changed object is fetched from the database again and a deleted one is no longer deleted; an object created here stays as it is.</numerusform>
            <numerusform>Roll back all %Ln entries? Changed objects are fetched from the database again and deleted ones are no longer deleted; objects created here stay as they are.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransmissionClass</name>
    <message numerus="yes">
        <source>The transmission class %1 cannot be deleted while %n loaded transmissions use it.</source>
        <translation>
            <numerusform>The transmission class %1 cannot be deleted while %n loaded transmission uses it.</numerusform>
            <numerusform>The transmission class %1 cannot be deleted while %n loaded transmissions use it.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransmissionClassList</name>
    <message numerus="yes">
        <source>%1 of %2 transmission class(es)</source>
        <translation>
            <numerusform>%1 of %2 transmission class</numerusform>
            <numerusform>%1 of %2 transmission classes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TUnsentWorkKeeper</name>
    <message numerus="yes">
        <source>%n change(s) were kept without the server&apos;s values they were made against: what other editors changed since cannot be checked</source>
        <translation>
            <numerusform>%n change was kept without the server&apos;s values it was made against: what other editors changed since cannot be checked</numerusform>
            <numerusform>%n changes were kept without the server&apos;s values they were made against: what other editors changed since cannot be checked</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from %3 were kept.</source>
        <translation>
            <numerusform>%n unsent change to %1 as %2 from %3 was kept.</numerusform>
            <numerusform>%n unsent changes to %1 as %2 from %3 were kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Applied the transaction of %1 (%n change(s)).</source>
        <translation>
            <numerusform>Applied the transaction of %1 (%n change).</numerusform>
            <numerusform>Applied the transaction of %1 (%n changes).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Applied the unsent changes (%n change(s)).</source>
        <translation>
            <numerusform>Applied the unsent changes (%n change).</numerusform>
            <numerusform>Applied the unsent changes (%n changes).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from an earlier run were kept.</source>
        <extracomment>%1: the server, %2: the user</extracomment>
        <translation>
            <numerusform>%n unsent change to %1 as %2 from an earlier run was kept.</numerusform>
            <numerusform>%n unsent changes to %1 as %2 from an earlier run were kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 are kept by another Morvek Editor that is running (%3). They are not offered here; close that editor to have them offered.</source>
        <translation>
            <numerusform>%n unsent change to %1 as %2 is kept by another Morvek Editor that is running (%3). It is not offered here; close that editor to have it offered.</numerusform>
            <numerusform>%n unsent changes to %1 as %2 are kept by another Morvek Editor that is running (%3). They are not offered here; close that editor to have them offered.</numerusform>
        </translation>
    </message>
</context>
</TS>
