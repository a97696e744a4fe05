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
        <translation>&amp;Garder les fichiers de moins de</translation>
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
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation>%1 libérés avant l’arrêt du vidage</translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation>%1 libérés</translation>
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
        <translation>des points de montage</translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation>l’un des fichiers de Sweepling</translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation>des fichiers de Sweepling</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed</source>
        <translation>%1 libérés&#xa0;; %2 élément est resté</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>%1 libérés&#xa0;; %2 éléments sont restés</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>%1 libérés&#xa0;; %2 élément est resté&#xa0;: %3</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>%1 libérés&#xa0;; %2 éléments sont restés, la plupart %3</translation>
    </message>
    <message>
        <source>in use</source>
        <comment>more than one</comment>
        <translation>en cours d’utilisation</translation>
    </message>
    <message>
        <source>recent</source>
        <comment>more than one</comment>
        <translation>récents</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <comment>more than one</comment>
        <translation>impossibles à supprimer</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message>
        <source>%1 Files, %2 Folders</source>
        <translation>%1 fichiers, %2 dossiers</translation>
    </message>
    <message>
        <source>%1 Bytes (%2 bytes)</source>
        <translation>%1 octets (%2 octets)</translation>
    </message>
    <message>
        <source>%1 KB (%2 bytes)</source>
        <translation>%1 Ko (%2 octets)</translation>
    </message>
    <message>
        <source>%1 MB (%2 bytes)</source>
        <translation>%1 Mo (%2 octets)</translation>
    </message>
    <message>
        <source>%1 GB (%2 bytes)</source>
        <translation>%1 Go (%2 octets)</translation>
    </message>
    <message>
        <source>%1 TB (%2 bytes)</source>
        <translation>%1 To (%2 octets)</translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message>
        <source>%1 entry</source>
        <translation>%1 élément</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 éléments</translation>
    </message>
    <message>
        <source>%1 in use</source>
        <translation>%1 en cours d’utilisation</translation>
    </message>
    <message>
        <source>%1 in use</source>
        <comment>more than one</comment>
        <translation>%1 en cours d’utilisation</translation>
    </message>
    <message>
        <source>%1 recent</source>
        <translation>%1 récent</translation>
    </message>
    <message>
        <source>%1 recent</source>
        <comment>more than one</comment>
        <translation>%1 récents</translation>
    </message>
    <message>
        <source>%1 owned by another user</source>
        <translation>%1 appartenant à un autre utilisateur</translation>
    </message>
    <message>
        <source>%1 owned by other users</source>
        <translation>%1 appartenant à d’autres utilisateurs</translation>
    </message>
    <message>
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>%1 propre à Sweepling</translation>
    </message>
    <message>
        <source>%1 of Sweepling&apos;s own files</source>
        <comment>more than one</comment>
        <translation>%1 propres à Sweepling</translation>
    </message>
    <message>
        <source>%1 mount point</source>
        <translation>%1 point de montage</translation>
    </message>
    <message>
        <source>%1 mount points</source>
        <translation>%1 points de montage</translation>
    </message>
    <message>
        <source>%1 that cannot be deleted</source>
        <translation>%1 impossible à supprimer</translation>
    </message>
    <message>
        <source>%1 that cannot be deleted</source>
        <comment>more than one</comment>
        <translation>%1 impossibles à supprimer</translation>
    </message>
    <message>
        <source>%1 holding entries that stay</source>
        <translation>%1 contenant des éléments conservés</translation>
    </message>
    <message>
        <source>%1 holding entries that stay</source>
        <comment>more than one</comment>
        <translation>%1 contenant des éléments conservés</translation>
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
        <translation>Un vidage libérerait %1, en supprimant %2 et en conservant %3%4.</translation>
    </message>
    <message>
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>%1 libérés, %2 supprimés et %3 conservés%4.</translation>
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
</TS>
