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
        <translation type="unfinished"></translation>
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
</TS>
