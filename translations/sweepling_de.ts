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
        <translation>&amp;Anhalten</translation>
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
    <message>
        <source>sweepling: could not write to standard output.</source>
        <translation>sweepling: Die Standardausgabe kann nicht beschrieben werden.</translation>
    </message>
    <message>
        <source>sweepling: %1 Nothing was cleared.</source>
        <translation>sweepling: %1 Es wurde nichts geleert.</translation>
    </message>
    <message>
        <source>sweepling: the window cannot be shown: %1</source>
        <translation>sweepling: Das Fenster kann nicht angezeigt werden: %1</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>%1 is your home folder.</source>
        <translation>%1 ist Ihr Benutzerordner.</translation>
    </message>
    <message>
        <source>%1 holds your home folder.</source>
        <translation>%1 enthält Ihren Benutzerordner.</translation>
    </message>
    <message>
        <source>%1 is one of your personal folders.</source>
        <translation>%1 ist einer Ihrer persönlichen Ordner.</translation>
    </message>
    <message>
        <source>%1 holds one of your personal folders.</source>
        <translation>%1 enthält einen Ihrer persönlichen Ordner.</translation>
    </message>
    <message>
        <source>%1 is not an existing folder.</source>
        <translation>%1 ist kein vorhandener Ordner.</translation>
    </message>
    <message>
        <source>%1 cannot be checked: it changed while it was opened.</source>
        <translation>%1 kann nicht geprüft werden: Der Ordner hat sich beim Öffnen geändert.</translation>
    </message>
    <message>
        <source>%1 is the root of the file system.</source>
        <translation>%1 ist die Wurzel des Dateisystems.</translation>
    </message>
    <message>
        <source>%1 is a system folder.</source>
        <translation>%1 ist ein Systemordner.</translation>
    </message>
    <message>
        <source>%1 lies inside a system folder.</source>
        <translation>%1 liegt in einem Systemordner.</translation>
    </message>
    <message>
        <source>No temporary folder is set.</source>
        <translation>Es ist kein temporärer Ordner festgelegt.</translation>
    </message>
    <message>
        <source>%1 is not an absolute path.</source>
        <translation>%1 ist kein absoluter Pfad.</translation>
    </message>
    <message>
        <source>%1 does not answer: the file system it lies on has stopped responding.</source>
        <translation>%1 antwortet nicht: Das Dateisystem, auf dem der Ordner liegt, reagiert nicht mehr.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 is too long a path for the system to open.</source>
        <translation>%1 ist ein zu langer Pfad, um ihn zu öffnen.</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation>%1 freigegeben, bevor das Leeren angehalten wurde</translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation>%1 freigegeben</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>in Gebrauch</translation>
    </message>
    <message>
        <source>recent</source>
        <translation>zu neu</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <translation>nicht löschbar</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>owned by other users</source>
        <translation>gehören anderen Benutzern</translation>
    </message>
    <message>
        <source>a mount point</source>
        <translation>ein Einhängepunkt</translation>
    </message>
    <message>
        <source>mount points</source>
        <translation>Einhängepunkte</translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation>eine von Sweeplings eigenen Dateien</translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation>Sweeplings eigene Dateien</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed</source>
        <translation>%1 freigegeben; %2 Eintrag ist geblieben</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>%1 freigegeben; %2 Einträge sind geblieben</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>%1 freigegeben; %2 Eintrag ist geblieben: %3</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>%1 freigegeben; %2 Einträge sind geblieben, die meisten davon %3</translation>
    </message>
    <message>
        <source>in use</source>
        <comment>more than one</comment>
        <translation>in Gebrauch</translation>
    </message>
    <message>
        <source>recent</source>
        <comment>more than one</comment>
        <translation>zu neu</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <comment>more than one</comment>
        <translation>nicht löschbar</translation>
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
<context>
    <name>Summary</name>
    <message>
        <source>%1 entry</source>
        <translation>%1 Eintrag</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <source>%1 in use</source>
        <translation>%1 in Gebrauch</translation>
    </message>
    <message>
        <source>%1 in use</source>
        <comment>more than one</comment>
        <translation>%1 in Gebrauch</translation>
    </message>
    <message>
        <source>%1 recent</source>
        <translation>%1 zu neu</translation>
    </message>
    <message>
        <source>%1 recent</source>
        <comment>more than one</comment>
        <translation>%1 zu neu</translation>
    </message>
    <message>
        <source>%1 owned by another user</source>
        <translation>%1 eines anderen Benutzers</translation>
    </message>
    <message>
        <source>%1 owned by other users</source>
        <translation>%1 anderer Benutzer</translation>
    </message>
    <message>
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>%1 von Sweepling selbst</translation>
    </message>
    <message>
        <source>%1 of Sweepling&apos;s own files</source>
        <comment>more than one</comment>
        <translation>%1 von Sweepling selbst</translation>
    </message>
    <message>
        <source>%1 mount point</source>
        <translation>%1 Einhängepunkt</translation>
    </message>
    <message>
        <source>%1 mount points</source>
        <translation>%1 Einhängepunkte</translation>
    </message>
    <message>
        <source>%1 that cannot be deleted</source>
        <translation>%1 nicht löschbar</translation>
    </message>
    <message>
        <source>%1 that cannot be deleted</source>
        <comment>more than one</comment>
        <translation>%1 nicht löschbar</translation>
    </message>
    <message>
        <source>%1 holding entries that stay</source>
        <translation>%1 mit bleibenden Einträgen</translation>
    </message>
    <message>
        <source>%1 holding entries that stay</source>
        <comment>more than one</comment>
        <translation>%1 mit bleibenden Einträgen</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>A clear would reclaim %1, deleting %2 and keeping %3%4.</source>
        <translation>Das Leeren würde %1 freigeben, %2 löschen und %3 behalten%4.</translation>
    </message>
    <message>
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>%1 freigegeben, %2 gelöscht und %3 behalten%4.</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (set Temp=DIR, then sweepling /Clean)</source>
        <translation>unerwartetes Argument „%1“: Der Ordner wird durch Temp bestimmt (set Temp=DIR, dann sweepling /Clean)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (Temp=DIR sweepling /Clean)</source>
        <translation>unerwartetes Argument „%1“: Der Ordner wird durch Temp bestimmt (Temp=DIR sweepling /Clean)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
</context>
</TS>
