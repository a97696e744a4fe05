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
        <translation>&amp;Detener</translation>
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
    <message>
        <source>sweepling: could not write to standard output.</source>
        <translation>sweepling: no se puede escribir en la salida estándar.</translation>
    </message>
    <message>
        <source>sweepling: %1 Nothing was cleared.</source>
        <translation>sweepling: %1 No se ha vaciado nada.</translation>
    </message>
    <message>
        <source>sweepling: the window cannot be shown: %1</source>
        <translation>sweepling: no se puede mostrar la ventana: %1</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>%1 is your home folder.</source>
        <translation>%1 es su carpeta personal.</translation>
    </message>
    <message>
        <source>%1 holds your home folder.</source>
        <translation>%1 contiene su carpeta personal.</translation>
    </message>
    <message>
        <source>%1 is one of your personal folders.</source>
        <translation>%1 es una de sus carpetas de usuario.</translation>
    </message>
    <message>
        <source>%1 holds one of your personal folders.</source>
        <translation>%1 contiene una de sus carpetas de usuario.</translation>
    </message>
    <message>
        <source>%1 is not an existing folder.</source>
        <translation>%1 no es una carpeta existente.</translation>
    </message>
    <message>
        <source>%1 cannot be checked: it changed while it was opened.</source>
        <translation>%1 no se puede comprobar: ha cambiado mientras se abría.</translation>
    </message>
    <message>
        <source>%1 is the root of the file system.</source>
        <translation>%1 es la raíz del sistema de archivos.</translation>
    </message>
    <message>
        <source>%1 is a system folder.</source>
        <translation>%1 es una carpeta del sistema.</translation>
    </message>
    <message>
        <source>%1 lies inside a system folder.</source>
        <translation>%1 está dentro de una carpeta del sistema.</translation>
    </message>
    <message>
        <source>No temporary folder is set.</source>
        <translation>No hay ninguna carpeta temporal definida.</translation>
    </message>
    <message>
        <source>%1 is not an absolute path.</source>
        <translation>%1 no es una ruta absoluta.</translation>
    </message>
    <message>
        <source>%1 does not answer: the file system it lies on has stopped responding.</source>
        <translation>%1 no responde: el sistema de archivos en el que está ha dejado de responder.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 no se puede abrir.</translation>
    </message>
    <message>
        <source>%1 is too long a path for the system to open.</source>
        <translation>%1 es una ruta demasiado larga para que el sistema la abra.</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation>Se liberaron %1 antes de detener el vaciado</translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation>Se liberaron %1</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>en uso</translation>
    </message>
    <message>
        <source>recent</source>
        <translation>reciente</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <translation>no se puede eliminar</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>pertenece a otro usuario</translation>
    </message>
    <message>
        <source>owned by other users</source>
        <translation>pertenecen a otros usuarios</translation>
    </message>
    <message>
        <source>a mount point</source>
        <translation>un punto de montaje</translation>
    </message>
    <message>
        <source>mount points</source>
        <translation>puntos de montaje</translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation>uno de los archivos propios de Sweepling</translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation>archivos propios de Sweepling</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed</source>
        <translation>Se liberaron %1; %2 elemento se ha quedado</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>Se liberaron %1; %2 elementos se han quedado</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>Se liberaron %1; %2 elemento se ha quedado: %3</translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>Se liberaron %1; %2 elementos se han quedado, la mayoría %3</translation>
    </message>
    <message>
        <source>in use</source>
        <comment>more than one</comment>
        <translation>en uso</translation>
    </message>
    <message>
        <source>recent</source>
        <comment>more than one</comment>
        <translation>recientes</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <comment>more than one</comment>
        <translation>no se pueden eliminar</translation>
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
<context>
    <name>Summary</name>
    <message>
        <source>%1 entry</source>
        <translation>%1 elemento</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 elementos</translation>
    </message>
    <message>
        <source>%1 in use</source>
        <translation>%1 en uso</translation>
    </message>
    <message>
        <source>%1 in use</source>
        <comment>more than one</comment>
        <translation>%1 en uso</translation>
    </message>
    <message>
        <source>%1 recent</source>
        <translation>%1 reciente</translation>
    </message>
    <message>
        <source>%1 recent</source>
        <comment>more than one</comment>
        <translation>%1 recientes</translation>
    </message>
    <message>
        <source>%1 owned by another user</source>
        <translation>%1 de otro usuario</translation>
    </message>
    <message>
        <source>%1 owned by other users</source>
        <translation>%1 de otros usuarios</translation>
    </message>
    <message>
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>%1 propio de Sweepling</translation>
    </message>
    <message>
        <source>%1 of Sweepling&apos;s own files</source>
        <comment>more than one</comment>
        <translation>%1 propios de Sweepling</translation>
    </message>
    <message>
        <source>%1 mount point</source>
        <translation>%1 punto de montaje</translation>
    </message>
    <message>
        <source>%1 mount points</source>
        <translation>%1 puntos de montaje</translation>
    </message>
    <message>
        <source>%1 that cannot be deleted</source>
        <translation>%1 que no se puede eliminar</translation>
    </message>
    <message>
        <source>%1 that cannot be deleted</source>
        <comment>more than one</comment>
        <translation>%1 que no se pueden eliminar</translation>
    </message>
    <message>
        <source>%1 holding entries that stay</source>
        <translation>%1 con elementos que se quedan</translation>
    </message>
    <message>
        <source>%1 holding entries that stay</source>
        <comment>more than one</comment>
        <translation>%1 con elementos que se quedan</translation>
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
        <translation>Un vaciado liberaría %1, eliminando %2 y conservando %3%4.</translation>
    </message>
    <message>
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>Se liberaron %1, se eliminaron %2 y se conservaron %3%4.</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (set Temp=DIR, then sweepling /Clean)</source>
        <translation>argumento inesperado «%1»: la carpeta la elige Temp (set Temp=DIR y luego sweepling /Clean)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (Temp=DIR sweepling /Clean)</source>
        <translation>argumento inesperado «%1»: la carpeta la elige Temp (Temp=DIR sweepling /Clean)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida «%1»</translation>
    </message>
</context>
</TS>
