<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
        <translation>Aide de Sweepling</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; could not be found or read.

Sweepling looks for it beside the program and in ../share/sweepling/.</source>
        <translation>Le fichier d’aide «&#xa0;%1&#xa0;» est introuvable ou illisible.

Sweepling le cherche à côté du programme et dans ../share/sweepling/.</translation>
    </message>
    <message>
        <source>The help file has no topic for this item (context %1).</source>
        <translation>Le fichier d’aide ne contient aucune rubrique pour cet élément (contexte %1).</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; is missing or is not a Windows help file.

Sweepling looks for it beside the program.</source>
        <translation>Le fichier d’aide «&#xa0;%1&#xa0;» est absent ou n’est pas un fichier d’aide Windows.

Sweepling le cherche à côté du programme.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
</context>
<context>
    <name>Help text</name>
    <message>
        <source>Usage: %1</source>
        <translation>Utilisation&#xa0;: %1</translation>
    </message>
    <message>
        <source>The folder is the value of the environment variable Temp (any letter case)</source>
        <translation>Le dossier est la valeur de la variable d’environnement Temp (casse indifférente)</translation>
    </message>
    <message>
        <source>, else %1</source>
        <translation>, sinon %1</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>To clear another folder, name it there:</source>
        <translation>Pour vider un autre dossier, indiquez-le là&#xa0;:</translation>
    </message>
    <message>
        <source>Empties your temporary folder: deletes every file and folder in it, keeps
the folder itself, and leaves what other programs are using.</source>
        <translation>Vide votre dossier temporaire&#xa0;: supprime tous les fichiers et dossiers qu’il
contient, conserve le dossier lui-même et laisse ce que d’autres programmes
utilisent.</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(rien)</translation>
    </message>
    <message>
        <source>show the window</source>
        <translation>afficher la fenêtre</translation>
    </message>
    <message>
        <source>clear without a window, then exit (any letter case); it takes
no folder, and with --dry-run it previews. On a terminal it
prints one line: what it reclaimed, the entries it deleted,
those it kept and why; elsewhere (at log-on) nothing</source>
        <translation>vider sans fenêtre, puis quitter (casse indifférente)&#xa0;; ne
prend aucun dossier, et avec --dry-run il prévisualise. Dans un
terminal il écrit une ligne&#xa0;: ce qu’il a libéré, les éléments
supprimés, ceux conservés et pourquoi&#xa0;; ailleurs (à l’ouverture
de session) rien</translation>
    </message>
    <message>
        <source>preview: show what a clear would delete and keep, and why,
deleting, changing and logging nothing</source>
        <translation>aperçu&#xa0;: montrer ce qu’un vidage supprimerait et conserverait,
et pourquoi, sans rien supprimer, modifier ni consigner</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>afficher ce texte</translation>
    </message>
    <message>
        <source>show the program&apos;s name and version, and a line saying
whether the system confines deletions to the folder</source>
        <translation>afficher le nom et la version du programme, et une ligne disant
si le système limite les suppressions au dossier</translation>
    </message>
    <message>
        <source>Any other argument that starts with - or /, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Tout autre argument commençant par - ou /, et tout argument après /Clean ou
--dry-run autre que ces deux-là (les répéter ne change rien), est une erreur.</translation>
    </message>
    <message>
        <source>Any other argument that starts with -, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Tout autre argument commençant par -, et tout argument après /Clean ou
--dry-run autre que ces deux-là (les répéter ne change rien), est une erreur.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, or when this output cannot be written; 2 for
a usage error.</source>
        <translation>Code de sortie&#xa0;: 0 si le vidage ou l’aperçu a eu lieu&#xa0;; 1 si le dossier est
refusé comme n’étant pas un dossier temporaire, ou si cette sortie ne peut pas
être écrite&#xa0;; 2 pour une erreur d’utilisation.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, when this output cannot be written, or when
there is no display for the window; 2 for a usage error.</source>
        <translation>Code de sortie&#xa0;: 0 si le vidage ou l’aperçu a eu lieu&#xa0;; 1 si le dossier est
refusé comme n’étant pas un dossier temporaire, si cette sortie ne peut pas
être écrite ou s’il n’y a pas d’affichage pour la fenêtre&#xa0;; 2 pour une erreur
d’utilisation.</translation>
    </message>
    <message>
        <source>The preview writes one line per entry on standard output, five fields
separated by tabs:</source>
        <translation>L’aperçu écrit une ligne par élément sur la sortie standard, cinq champs
séparés par des tabulations&#xa0;:</translation>
    </message>
    <message>
        <source>The reason is - for an entry that goes; for one that stays:</source>
        <translation>La raison est - pour un élément qui part&#xa0;; pour un élément qui reste&#xa0;:</translation>
    </message>
    <message>
        <source>A folder comes after everything in it, and an unchanged folder gives the
same lines in the same order. In a path a backslash is written \\, a
newline \n, a tab \t and any other control character \xHH for each of
its bytes. The summary, what a clear would reclaim and how many entries it
would delete and keep and why, goes to standard error, so that standard
output holds the entries&apos; lines alone.</source>
        <translation>Un dossier vient après tout ce qu’il contient, et un dossier inchangé donne
les mêmes lignes dans le même ordre. Dans un chemin, une barre oblique inverse
s’écrit \\, un saut de ligne \n, une tabulation \t et tout autre caractère de
contrôle \xHH pour chacun de ses octets. Le résumé (ce qu’un vidage
libérerait, combien d’éléments il supprimerait et conserverait, et pourquoi)
va sur la sortie d’erreur, afin que la sortie standard ne contienne que les
lignes des éléments.</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Fichiers&#xa0;:</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>paramètres</translation>
    </message>
    <message>
        <source>(none: no home folder)</source>
        <translation>(aucun&#xa0;: pas de dossier personnel)</translation>
    </message>
    <message>
        <source>log</source>
        <translation>journal</translation>
    </message>
    <message>
        <source>(none: no log is kept)</source>
        <translation>(aucun&#xa0;: aucun journal n’est tenu)</translation>
    </message>
    <message>
        <source>log-on entry</source>
        <translation>entrée d’ouverture de session</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>Sweepling Log</source>
        <translation>Journal de Sweepling</translation>
    </message>
    <message>
        <source>Activity log</source>
        <translation>Journal d’activité</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Date/heure</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>&amp;Vider le journal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <translation>Statistiques&#xa0;:</translation>
    </message>
    <message>
        <source>Temp Folder:</source>
        <translation>Dossier temporaire&#xa0;:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Contenu&#xa0;:</translation>
    </message>
    <message>
        <source>Disk Space:</source>
        <translation>Espace disque&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Vider</translation>
    </message>
    <message>
        <source>Clear progress</source>
        <translation>Progression du vidage</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Démarrage&#xa0;:</translation>
    </message>
    <message>
        <source>Run At Startup</source>
        <translation>Lancer au démarrage</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Journal d’activité&#xa0;:</translation>
    </message>
    <message>
        <source>Log Results</source>
        <translation>Consigner les résultats</translation>
    </message>
    <message>
        <source>Safety:</source>
        <translation>Sécurité&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Keep files changed in the last</source>
        <translation>&amp;Conserver les fichiers de moins de</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>heures</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Web Site:</source>
        <translation>Site web&#xa0;:</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <source>View &amp;Log</source>
        <translation>Afficher le &amp;journal</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>A&amp;rrêter</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The settings could not be stored in &quot;%1&quot;: %2.</source>
        <translation>Impossible d’enregistrer les paramètres dans «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>sweepling: there is no display to show the window on. To clear without a window: sweepling /Clean; for the other switches: sweepling --help.</source>
        <translation>sweepling&#xa0;: aucun écran sur lequel afficher la fenêtre. Pour vider sans fenêtre&#xa0;: sweepling /Clean&#xa0;; pour les autres options&#xa0;: sweepling --help.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; could not be deleted: its lines are still in it.</source>
        <translation>Impossible de supprimer le journal «&#xa0;%1&#xa0;»&#xa0;: ses lignes y sont toujours.</translation>
    </message>
    <message>
        <source>sweepling: could not write to standard output.</source>
        <translation>sweepling&#xa0;: impossible d’écrire sur la sortie standard.</translation>
    </message>
    <message>
        <source>sweepling: %1 Nothing was cleared.</source>
        <translation>sweepling&#xa0;: %1 Rien n’a été vidé.</translation>
    </message>
    <message>
        <source>sweepling: the window cannot be shown: %1</source>
        <translation>sweepling&#xa0;: impossible d’afficher la fenêtre&#xa0;: %1</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, and this program was started without one. Run it from a console window, or redirect its output to a file.</source>
        <translation>sweepling --dry-run écrit sur la sortie standard ce qu’un vidage supprimerait et conserverait, et ce programme a été lancé sans sortie standard. Lancez-le depuis une fenêtre de console ou redirigez sa sortie vers un fichier.</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, which is closed. Give it a terminal, a file or a pipe.</source>
        <translation>sweepling --dry-run écrit sur la sortie standard ce qu’un vidage supprimerait et conserverait, et celle-ci est fermée. Donnez-lui un terminal, un fichier ou un tube.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Une erreur inattendue s’est produite.</translation>
    </message>
    <message>
        <source>The window classes could not be registered.</source>
        <translation>Impossible d’enregistrer les classes de fenêtre.</translation>
    </message>
    <message>
        <source>The main window could not be created.</source>
        <translation>Impossible de créer la fenêtre principale.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>%1 is your home folder.</source>
        <translation>%1 est votre dossier personnel.</translation>
    </message>
    <message>
        <source>%1 holds your home folder.</source>
        <translation>%1 contient votre dossier personnel.</translation>
    </message>
    <message>
        <source>%1 is one of your personal folders.</source>
        <translation>%1 est l’un de vos dossiers utilisateur.</translation>
    </message>
    <message>
        <source>%1 holds one of your personal folders.</source>
        <translation>%1 contient l’un de vos dossiers utilisateur.</translation>
    </message>
    <message>
        <source>%1 is not an existing folder.</source>
        <translation>%1 n’est pas un dossier existant.</translation>
    </message>
    <message>
        <source>%1 cannot be checked: it changed while it was opened.</source>
        <translation>%1 ne peut pas être vérifié&#xa0;: il a changé pendant son ouverture.</translation>
    </message>
    <message>
        <source>%1 is the root of the file system.</source>
        <translation>%1 est la racine du système de fichiers.</translation>
    </message>
    <message>
        <source>%1 is a system folder.</source>
        <translation>%1 est un dossier système.</translation>
    </message>
    <message>
        <source>%1 lies inside a system folder.</source>
        <translation>%1 se trouve dans un dossier système.</translation>
    </message>
    <message>
        <source>No temporary folder is set.</source>
        <translation>Aucun dossier temporaire n’est défini.</translation>
    </message>
    <message>
        <source>%1 is not an absolute path.</source>
        <translation>%1 n’est pas un chemin absolu.</translation>
    </message>
    <message>
        <source>%1 does not answer: the file system it lies on has stopped responding.</source>
        <translation>%1 ne répond pas&#xa0;: le système de fichiers où il se trouve ne répond plus.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>%1 is too long a path for the system to open.</source>
        <translation>%1 est un chemin trop long pour que le système l’ouvre.</translation>
    </message>
    <message>
        <source>%1 is your profile folder.</source>
        <translation>%1 est votre dossier de profil.</translation>
    </message>
    <message>
        <source>%1 holds your profile folder.</source>
        <translation>%1 contient votre dossier de profil.</translation>
    </message>
    <message>
        <source>%1 is one of your application data folders.</source>
        <translation>%1 est l’un de vos dossiers de données d’applications.</translation>
    </message>
    <message>
        <source>%1 holds one of your application data folders.</source>
        <translation>%1 contient l’un de vos dossiers de données d’applications.</translation>
    </message>
    <message>
        <source>%1 is the root of a drive.</source>
        <translation>%1 est la racine d’un lecteur.</translation>
    </message>
    <message>
        <source>%1 cannot be checked.</source>
        <translation>%1 ne peut pas être vérifié.</translation>
    </message>
    <message>
        <source>%1 cannot be named in this system&apos;s code page.</source>
        <translation>%1 ne peut pas s’écrire dans la page de codes de ce système.</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation>Espace libéré avant l’arrêt du vidage&#xa0;: %1</translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation>Espace libéré&#xa0;: %1</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>en cours d’utilisation</translation>
    </message>
    <message>
        <source>recent</source>
        <translation>récent</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <translation>impossible à supprimer</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>owned by other users</source>
        <translation>appartiennent à d’autres utilisateurs</translation>
    </message>
    <message>
        <source>a mount point</source>
        <translation>un point de montage</translation>
    </message>
    <message>
        <source>mount points</source>
        <translation>sont des points de montage</translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation>l’un des fichiers de Sweepling</translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation>sont des fichiers de Sweepling</translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>
            <numerusform>Espace libéré&#xa0;: %1&#xa0;; %2 élément conservé</numerusform>
            <numerusform>Espace libéré&#xa0;: %1&#xa0;; %2 éléments conservés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>
            <numerusform>Espace libéré&#xa0;: %1&#xa0;; %2 élément conservé&#xa0;: %3</numerusform>
            <numerusform>Espace libéré&#xa0;: %1&#xa0;; %2 éléments conservés&#xa0;: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>
            <numerusform>Espace libéré&#xa0;: %1&#xa0;; %2 élément conservé&#xa0;: %3</numerusform>
            <numerusform>Espace libéré&#xa0;: %1&#xa0;; %2 éléments conservés, dont la plupart %3</numerusform>
        </translation>
    </message>
    <message>
        <source>in use</source>
        <comment>more than one</comment>
        <translation>sont en cours d’utilisation</translation>
    </message>
    <message>
        <source>recent</source>
        <comment>more than one</comment>
        <translation>sont récents</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <comment>more than one</comment>
        <translation>sont impossibles à supprimer</translation>
    </message>
</context>
<context>
    <name>Startup entry</name>
    <message>
        <source>%1, value &quot;%2&quot;</source>
        <translation>%1, valeur «&#xa0;%2&#xa0;»</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message numerus="yes">
        <source>%1 Files, %2 Folders</source>
        <translation>
            <numerusform>%1 fichier, %2</numerusform>
            <numerusform>%1 fichiers, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 Bytes (%2 bytes)</source>
        <translation>
            <numerusform>%1 octet (%2 octet)</numerusform>
            <numerusform>%1 octets (%2 octets)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 KB (%2 bytes)</source>
        <translation>
            <numerusform>%1 Ko (%2 octet)</numerusform>
            <numerusform>%1 Ko (%2 octets)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 MB (%2 bytes)</source>
        <translation>
            <numerusform>%1 Mo (%2 octet)</numerusform>
            <numerusform>%1 Mo (%2 octets)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 GB (%2 bytes)</source>
        <translation>
            <numerusform>%1 Go (%2 octet)</numerusform>
            <numerusform>%1 Go (%2 octets)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 TB (%2 bytes)</source>
        <translation>
            <numerusform>%1 To (%2 octet)</numerusform>
            <numerusform>%1 To (%2 octets)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1</source>
        <comment>the folders of &quot;%1 Files, %2 Folders&quot;</comment>
        <extracomment>The count of folders, as %2 in &quot;%1 Files, %2 Folders&quot;: where the translation of that text leaves the word for folders to this one, the count with that word in the form it needs.</extracomment>
        <translation>
            <numerusform>%1 dossier</numerusform>
            <numerusform>%1 dossiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message numerus="yes">
        <source>%1 entries</source>
        <translation>
            <numerusform>%1 élément</numerusform>
            <numerusform>%1 éléments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in use</source>
        <translation>
            <numerusform>%1 en cours d’utilisation</numerusform>
            <numerusform>%1 en cours d’utilisation</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 recent</source>
        <translation>
            <numerusform>%1 récent</numerusform>
            <numerusform>%1 récents</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 owned by other users</source>
        <translation>
            <numerusform>%1 appartenant à un autre utilisateur</numerusform>
            <numerusform>%1 appartenant à d’autres utilisateurs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>
            <numerusform>%1 propre à Sweepling</numerusform>
            <numerusform>%1 propres à Sweepling</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 mount points</source>
        <translation>
            <numerusform>%1 point de montage</numerusform>
            <numerusform>%1 points de montage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 that cannot be deleted</source>
        <translation>
            <numerusform>%1 impossible à supprimer</numerusform>
            <numerusform>%1 impossibles à supprimer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 holding entries that stay</source>
        <translation>
            <numerusform>%1 contenant des éléments conservés</numerusform>
            <numerusform>%1 contenant des éléments conservés</numerusform>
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
            <numerusform>Un vidage libérerait %1, en supprimant %2 et en conservant %3%4.</numerusform>
            <numerusform>Un vidage libérerait %1, en supprimant %2 et en conservant %3%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>
            <numerusform>Espace libéré&#xa0;: %1&#xa0;; %2 et %3 conservé%4.</numerusform>
            <numerusform>Espace libéré&#xa0;: %1&#xa0;; %2 et %3 conservés%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 entries</source>
        <comment>deleted</comment>
        <extracomment>The entries the clear deleted, in &quot;Reclaimed %1, deleted %2 and kept %3%4.&quot;: the count with the word for entries and, where the language needs it there, &quot;deleted&quot;.</extracomment>
        <translation>
            <numerusform>%1 élément supprimé</numerusform>
            <numerusform>%1 éléments supprimés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (set Temp=DIR, then sweepling /Clean)</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»&#xa0;: le dossier est choisi par Temp (set Temp=DIR, puis sweepling /Clean)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (Temp=DIR sweepling /Clean)</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»&#xa0;: le dossier est choisi par Temp (Temp=DIR sweepling /Clean)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>Version</name>
    <message>
        <source>Deletions: not confined by the system; each folder being emptied is held against moves and checked to lie in the temporary folder</source>
        <translation>Suppressions&#xa0;: non confinées par le système&#xa0;; chaque dossier en cours de vidage est protégé contre les déplacements, et Sweepling vérifie qu’il se trouve dans le dossier temporaire</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (this system offers no Landlock)</source>
        <translation>Suppressions&#xa0;: non confinées par le noyau (ce système n’offre pas Landlock)</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (%1 refused: %2)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number, %2 the system&apos;s reason</extracomment>
        <translation>Suppressions&#xa0;: non confinées par le noyau (%1 refusé&#xa0;: %2)</translation>
    </message>
    <message>
        <source>Deletions: confined to the temporary folder by the kernel (%1)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number</extracomment>
        <translation>Suppressions&#xa0;: confinées au dossier temporaire par le noyau (%1)</translation>
    </message>
</context>
</TS>
