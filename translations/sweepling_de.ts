<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Font</name>
    <message>
        <source>MS Sans Serif;Microsoft Sans Serif;Arial;Liberation Sans;Arimo</source>
        <translation>MS Sans Serif;Microsoft Sans Serif;Arial;Liberation Sans;Arimo</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Sweepling Help</source>
        <translation>Sweepling-Hilfe</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; could not be found or read.

Sweepling looks for it beside the program and in ../share/sweepling/.</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden oder kann nicht gelesen werden.

Sweepling sucht sie neben dem Programm und in ../share/sweepling/.</translation>
    </message>
    <message>
        <source>The help file has no topic for this item (context %1).</source>
        <translation>Die Hilfedatei enthält zu diesem Element kein Thema (Kontext %1).</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>Sweepling Log</source>
        <translation>Sweepling-Protokoll</translation>
    </message>
    <message>
        <source>Activity log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>Protokoll &amp;leeren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <translation>Statistik:</translation>
    </message>
    <message>
        <source>Temp Folder:</source>
        <translation>Temp-Ordner:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Inhalt:</translation>
    </message>
    <message>
        <source>Disk Space:</source>
        <translation>Speicherplatz:</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Clear progress</source>
        <translation>Fortschritt des Leerens</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Systemstart:</translation>
    </message>
    <message>
        <source>Run At Startup</source>
        <translation>Beim Systemstart ausführen</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Protokoll:</translation>
    </message>
    <message>
        <source>Log Results</source>
        <translation>Ergebnisse protokollieren</translation>
    </message>
    <message>
        <source>Safety:</source>
        <translation>Sicherheit:</translation>
    </message>
    <message>
        <source>&amp;Keep files changed in the last</source>
        <translation>&amp;Dateien behalten, jünger als</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Web Site:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>View &amp;Log</source>
        <translation>&amp;Protokoll anzeigen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The settings could not be stored in &quot;%1&quot;: %2.</source>
        <translation>Die Einstellungen konnten nicht in „%1“ gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>sweepling: there is no display to show the window on. To clear without a window: sweepling /Clean; for the other switches: sweepling --help.</source>
        <translation>sweepling: Es gibt keinen Bildschirm, auf dem das Fenster erscheinen kann. Leeren ohne Fenster: sweepling /Clean; die übrigen Schalter: sweepling --help.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; could not be deleted: its lines are still in it.</source>
        <translation>Das Protokoll „%1“ konnte nicht gelöscht werden: Seine Zeilen sind noch darin.</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>owned by other users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a mount point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mount points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message>
        <source>%1 Files, %2 Folders</source>
        <translation>%1 Dateien, %2 Ordner</translation>
    </message>
    <message>
        <source>%1 Bytes (%2 bytes)</source>
        <translation>%1 Bytes (%2 Bytes)</translation>
    </message>
    <message>
        <source>%1 KB (%2 bytes)</source>
        <translation>%1 KB (%2 Bytes)</translation>
    </message>
    <message>
        <source>%1 MB (%2 bytes)</source>
        <translation>%1 MB (%2 Bytes)</translation>
    </message>
    <message>
        <source>%1 GB (%2 bytes)</source>
        <translation>%1 GB (%2 Bytes)</translation>
    </message>
    <message>
        <source>%1 TB (%2 bytes)</source>
        <translation>%1 TB (%2 Bytes)</translation>
    </message>
</context>
</TS>
