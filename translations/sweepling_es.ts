<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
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
        <translation>Ayuda de Sweepling</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; could not be found or read.

Sweepling looks for it beside the program and in ../share/sweepling/.</source>
        <translation>No se ha encontrado o no se puede leer el archivo de ayuda «%1».

Sweepling lo busca junto al programa y en ../share/sweepling/.</translation>
    </message>
    <message>
        <source>The help file has no topic for this item (context %1).</source>
        <translation>El archivo de ayuda no tiene ningún tema para este elemento (contexto %1).</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>Sweepling Log</source>
        <translation>Registro de Sweepling</translation>
    </message>
    <message>
        <source>Activity log</source>
        <translation>Registro de actividad</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>&amp;Vaciar registro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayuda</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <translation>Estadísticas:</translation>
    </message>
    <message>
        <source>Temp Folder:</source>
        <translation>Carpeta temporal:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Contenido:</translation>
    </message>
    <message>
        <source>Disk Space:</source>
        <translation>Espacio en disco:</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Vaciar</translation>
    </message>
    <message>
        <source>Clear progress</source>
        <translation>Progreso del vaciado</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>Run At Startup</source>
        <translation>Ejecutar al iniciar</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Registro de actividad:</translation>
    </message>
    <message>
        <source>Log Results</source>
        <translation>Registrar resultados</translation>
    </message>
    <message>
        <source>Safety:</source>
        <translation>Seguridad:</translation>
    </message>
    <message>
        <source>&amp;Keep files changed in the last</source>
        <translation>&amp;Conservar archivos de las últimas</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>horas</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Web Site:</source>
        <translation>Sitio web:</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>View &amp;Log</source>
        <translation>Ver &amp;registro</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayuda</translation>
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
        <translation>No se ha podido guardar la configuración en «%1»: %2.</translation>
    </message>
    <message>
        <source>sweepling: there is no display to show the window on. To clear without a window: sweepling /Clean; for the other switches: sweepling --help.</source>
        <translation>sweepling: no hay ninguna pantalla en la que mostrar la ventana. Para vaciar sin ventana: sweepling /Clean; para las demás opciones: sweepling --help.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; could not be deleted: its lines are still in it.</source>
        <translation>No se ha podido eliminar el registro «%1»: sus líneas siguen en él.</translation>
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
        <translation>%1 archivos, %2 carpetas</translation>
    </message>
    <message>
        <source>%1 Bytes (%2 bytes)</source>
        <translation>%1 bytes (%2 bytes)</translation>
    </message>
    <message>
        <source>%1 KB (%2 bytes)</source>
        <translation>%1 KB (%2 bytes)</translation>
    </message>
    <message>
        <source>%1 MB (%2 bytes)</source>
        <translation>%1 MB (%2 bytes)</translation>
    </message>
    <message>
        <source>%1 GB (%2 bytes)</source>
        <translation>%1 GB (%2 bytes)</translation>
    </message>
    <message>
        <source>%1 TB (%2 bytes)</source>
        <translation>%1 TB (%2 bytes)</translation>
    </message>
</context>
</TS>
