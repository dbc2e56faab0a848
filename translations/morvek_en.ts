<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>QObject</name>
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
</context>
<context>
    <name>TSchedulePage</name>
    <message numerus="yes">
        <source>%n broadcast(s)</source>
        <translation>
            <numerusform>%n broadcast</numerusform>
            <numerusform>%n broadcasts</numerusform>
        </translation>
    </message>
</context>
</TS>
