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
    <message>
        <source>The help file &quot;%1&quot; is missing or is not a Windows help file.

Sweepling looks for it beside the program.</source>
        <translation>Die Hilfedatei „%1“ fehlt oder ist keine Windows-Hilfedatei.

Sweepling sucht sie neben dem Programm.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhaltsverzeichnis</translation>
    </message>
</context>
<context>
    <name>Help text</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>The folder is the value of the environment variable Temp (any letter case)</source>
        <translation>Der Ordner ist der Wert der Umgebungsvariablen Temp (Groß-/Kleinschreibung egal)</translation>
    </message>
    <message>
        <source>, else %1</source>
        <translation>, sonst %1</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>To clear another folder, name it there:</source>
        <translation>Um einen anderen Ordner zu leeren, nennen Sie ihn dort:</translation>
    </message>
    <message>
        <source>Empties your temporary folder: deletes every file and folder in it, keeps
the folder itself, and leaves what other programs are using.</source>
        <translation>Leert Ihren temporären Ordner: Löscht jede Datei und jeden Ordner darin,
behält den Ordner selbst und lässt stehen, was andere Programme verwenden.</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(nichts)</translation>
    </message>
    <message>
        <source>show the window</source>
        <translation>das Fenster zeigen</translation>
    </message>
    <message>
        <source>clear without a window, then exit (any letter case); it takes
no folder, and with --dry-run it previews. On a terminal it
prints one line: what it reclaimed, the entries it deleted,
those it kept and why; elsewhere (at log-on) nothing</source>
        <translation>ohne Fenster leeren, dann beenden (Groß-/Kleinschreibung egal);
nimmt keinen Ordner an, mit --dry-run nur als Vorschau. Am
Terminal gibt es eine Zeile aus: was freigegeben wurde, die
gelöschten Einträge, die behaltenen und warum; sonst (bei der
Anmeldung) nichts</translation>
    </message>
    <message>
        <source>preview: show what a clear would delete and keep, and why,
deleting, changing and logging nothing</source>
        <translation>Vorschau: zeigen, was ein Leeren löschen und behalten würde
und warum; löscht, ändert und protokolliert dabei nichts</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>diesen Text zeigen</translation>
    </message>
    <message>
        <source>show the program&apos;s name and version, and a line saying
whether the system confines deletions to the folder</source>
        <translation>Namen und Version des Programms zeigen und eine Zeile, ob das
System das Löschen auf den Ordner beschränkt</translation>
    </message>
    <message>
        <source>Any other argument that starts with - or /, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Jedes andere Argument, das mit - oder / beginnt, und jedes Argument nach
/Clean oder --dry-run außer diesen beiden (eine Wiederholung ändert nichts)
ist ein Fehler.</translation>
    </message>
    <message>
        <source>Any other argument that starts with -, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Jedes andere Argument, das mit - beginnt, und jedes Argument nach /Clean oder
--dry-run außer diesen beiden (eine Wiederholung ändert nichts) ist ein
Fehler.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, or when this output cannot be written; 2 for
a usage error.</source>
        <translation>Exit-Status: 0, wenn das Leeren oder die Vorschau lief; 1, wenn der Ordner als
kein temporärer Ordner abgelehnt wird oder diese Ausgabe nicht geschrieben
werden kann; 2 bei einem Aufruffehler.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, when this output cannot be written, or when
there is no display for the window; 2 for a usage error.</source>
        <translation>Exit-Status: 0, wenn das Leeren oder die Vorschau lief; 1, wenn der Ordner
als kein temporärer Ordner abgelehnt wird, diese Ausgabe nicht geschrieben
werden kann oder es für das Fenster keine Anzeige gibt; 2 bei einem
Aufruffehler.</translation>
    </message>
    <message>
        <source>The preview writes one line per entry on standard output, five fields
separated by tabs:</source>
        <translation>Die Vorschau schreibt je Eintrag eine Zeile auf die Standardausgabe, fünf
durch Tabulatoren getrennte Felder:</translation>
    </message>
    <message>
        <source>The reason is - for an entry that goes; for one that stays:</source>
        <translation>Der Grund ist - für einen Eintrag, der geht; für einen, der bleibt:</translation>
    </message>
    <message>
        <source>A folder comes after everything in it, and an unchanged folder gives the
same lines in the same order. In a path a backslash is written \\, a
newline \n, a tab \t and any other control character \xHH for each of
its bytes. The summary, what a clear would reclaim and how many entries it
would delete and keep and why, goes to standard error, so that standard
output holds the entries&apos; lines alone.</source>
        <translation>Ein Ordner kommt nach allem, was er enthält, und ein unveränderter Ordner
ergibt dieselben Zeilen in derselben Reihenfolge. In einem Pfad wird ein
Backslash als \\ geschrieben, ein Zeilenumbruch als \n, ein Tabulator als \t
und jedes andere Steuerzeichen als \xHH für jedes seiner Bytes. Die
Zusammenfassung (was ein Leeren freigeben würde, wie viele Einträge es löschen
und behalten würde und warum) geht auf die Standardfehlerausgabe, damit die
Standardausgabe nur die Zeilen der Einträge enthält.</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>(none: no home folder)</source>
        <translation>(keine: kein Benutzerordner)</translation>
    </message>
    <message>
        <source>log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>(none: no log is kept)</source>
        <translation>(keines: es wird kein Protokoll geführt)</translation>
    </message>
    <message>
        <source>log-on entry</source>
        <translation>Anmeldeeintrag</translation>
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
        <translation>&amp;Dateien der letzten</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden behalten</translation>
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
        <translation>sweepling: Die Standardausgabe konnte nicht beschrieben werden.</translation>
    </message>
    <message>
        <source>sweepling: %1 Nothing was cleared.</source>
        <translation>sweepling: %1 Es wurde nichts geleert.</translation>
    </message>
    <message>
        <source>sweepling: the window cannot be shown: %1</source>
        <translation>sweepling: Das Fenster kann nicht angezeigt werden: %1</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, and this program was started without one. Run it from a console window, or redirect its output to a file.</source>
        <translation>sweepling --dry-run schreibt auf die Standardausgabe, was ein Leeren löschen und behalten würde, aber dieses Programm wurde ohne Standardausgabe gestartet. Starten Sie es in einem Konsolenfenster oder leiten Sie seine Ausgabe in eine Datei um.</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, which is closed. Give it a terminal, a file or a pipe.</source>
        <translation>sweepling --dry-run schreibt auf die Standardausgabe, was ein Leeren löschen und behalten würde, und diese ist geschlossen. Leiten Sie sie auf ein Terminal, in eine Datei oder in eine Pipe.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>The window classes could not be registered.</source>
        <translation>Die Fensterklassen konnten nicht registriert werden.</translation>
    </message>
    <message>
        <source>The main window could not be created.</source>
        <translation>Das Hauptfenster konnte nicht erstellt werden.</translation>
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
        <translation>%1 ist ein zu langer Pfad, als dass das System ihn öffnen könnte.</translation>
    </message>
    <message>
        <source>%1 is your profile folder.</source>
        <translation>%1 ist Ihr Profilordner.</translation>
    </message>
    <message>
        <source>%1 holds your profile folder.</source>
        <translation>%1 enthält Ihren Profilordner.</translation>
    </message>
    <message>
        <source>%1 is one of your application data folders.</source>
        <translation>%1 ist einer Ihrer Anwendungsdatenordner.</translation>
    </message>
    <message>
        <source>%1 holds one of your application data folders.</source>
        <translation>%1 enthält einen Ihrer Anwendungsdatenordner.</translation>
    </message>
    <message>
        <source>%1 is the root of a drive.</source>
        <translation>%1 ist das Stammverzeichnis eines Laufwerks.</translation>
    </message>
    <message>
        <source>%1 cannot be checked.</source>
        <translation>%1 kann nicht geprüft werden.</translation>
    </message>
    <message>
        <source>%1 cannot be named in this system&apos;s code page.</source>
        <translation>%1 lässt sich in der Codepage dieses Systems nicht ausdrücken.</translation>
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
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>
            <numerusform>%1 freigegeben; %2 Eintrag ist geblieben</numerusform>
            <numerusform>%1 freigegeben; %2 Einträge sind geblieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>
            <numerusform>%1 freigegeben; %2 Eintrag ist geblieben: %3</numerusform>
            <numerusform>%1 freigegeben; %2 Einträge sind geblieben: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>
            <numerusform>%1 freigegeben; %2 Eintrag ist geblieben: %3</numerusform>
            <numerusform>%1 freigegeben; %2 Einträge sind geblieben, die meisten davon %3</numerusform>
        </translation>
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
    <name>Startup entry</name>
    <message>
        <source>%1, value &quot;%2&quot;</source>
        <translation>%1, Wert „%2“</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message numerus="yes">
        <source>%1 Files, %2 Folders</source>
        <translation>
            <numerusform>%1 Datei, %2</numerusform>
            <numerusform>%1 Dateien, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 Bytes (%2 bytes)</source>
        <translation>
            <numerusform>%1 Byte (%2 Byte)</numerusform>
            <numerusform>%1 Bytes (%2 Bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 KB (%2 bytes)</source>
        <translation>
            <numerusform>%1 KB (%2 Byte)</numerusform>
            <numerusform>%1 KB (%2 Bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 MB (%2 bytes)</source>
        <translation>
            <numerusform>%1 MB (%2 Byte)</numerusform>
            <numerusform>%1 MB (%2 Bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 GB (%2 bytes)</source>
        <translation>
            <numerusform>%1 GB (%2 Byte)</numerusform>
            <numerusform>%1 GB (%2 Bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 TB (%2 bytes)</source>
        <translation>
            <numerusform>%1 TB (%2 Byte)</numerusform>
            <numerusform>%1 TB (%2 Bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1</source>
        <comment>the folders of &quot;%1 Files, %2 Folders&quot;</comment>
        <extracomment>The count of folders, as %2 in &quot;%1 Files, %2 Folders&quot;: where the translation of that text leaves the word for folders to this one, the count with that word in the form it needs.</extracomment>
        <translation>
            <numerusform>%1 Ordner</numerusform>
            <numerusform>%1 Ordner</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message numerus="yes">
        <source>%1 entries</source>
        <translation>
            <numerusform>%1 Eintrag</numerusform>
            <numerusform>%1 Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in use</source>
        <translation>
            <numerusform>%1 in Gebrauch</numerusform>
            <numerusform>%1 in Gebrauch</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 recent</source>
        <translation>
            <numerusform>%1 zu neu</numerusform>
            <numerusform>%1 zu neu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 owned by other users</source>
        <translation>
            <numerusform>%1 eines anderen Benutzers</numerusform>
            <numerusform>%1 anderer Benutzer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>
            <numerusform>%1 von Sweepling selbst</numerusform>
            <numerusform>%1 von Sweepling selbst</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 mount points</source>
        <translation>
            <numerusform>%1 Einhängepunkt</numerusform>
            <numerusform>%1 Einhängepunkte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 that cannot be deleted</source>
        <translation>
            <numerusform>%1 nicht löschbar</numerusform>
            <numerusform>%1 nicht löschbar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 holding entries that stay</source>
        <translation>
            <numerusform>%1 mit bleibenden Einträgen</numerusform>
            <numerusform>%1 mit bleibenden Einträgen</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message numerus="yes">
        <source>A clear would reclaim %1, deleting %2 and keeping %3%4.</source>
        <translation>
            <numerusform>Ein Leeren würde %1 freigeben, %2 löschen und %3 behalten%4.</numerusform>
            <numerusform>Ein Leeren würde %1 freigeben, %2 löschen und %3 behalten%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>
            <numerusform>%1 freigegeben, %2 gelöscht und %3 behalten%4.</numerusform>
            <numerusform>%1 freigegeben, %2 gelöscht und %3 behalten%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 entries</source>
        <comment>deleted</comment>
        <extracomment>The entries the clear deleted, in &quot;Reclaimed %1, deleted %2 and kept %3%4.&quot;: the count with the word for entries and, where the language needs it there, &quot;deleted&quot;.</extracomment>
        <translation>
            <numerusform>%1 Eintrag</numerusform>
            <numerusform>%1 Einträge</numerusform>
        </translation>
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
<context>
    <name>Version</name>
    <message>
        <source>Deletions: not confined by the system; each folder being emptied is held against moves and checked to lie in the temporary folder</source>
        <translation>Löschen: vom System nicht auf den Ordner beschränkt; jeder Ordner wird beim Leeren gegen Verschieben gesperrt und darauf geprüft, dass er im temporären Ordner liegt</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (this system offers no Landlock)</source>
        <translation>Löschen: vom Kernel nicht beschränkt (dieses System bietet kein Landlock)</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (%1 refused: %2)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number, %2 the system&apos;s reason</extracomment>
        <translation>Löschen: vom Kernel nicht beschränkt (%1 abgelehnt: %2)</translation>
    </message>
    <message>
        <source>Deletions: confined to the temporary folder by the kernel (%1)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number</extracomment>
        <translation>Löschen: vom Kernel auf den temporären Ordner beschränkt (%1)</translation>
    </message>
</context>
</TS>
