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
    <message>
        <source>The help file &quot;%1&quot; is missing or is not a Windows help file.

Sweepling looks for it beside the program.</source>
        <translation>Falta el archivo de ayuda «%1» o no es un archivo de ayuda de Windows.

Sweepling lo busca junto al programa.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Índice</translation>
    </message>
</context>
<context>
    <name>Help text</name>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>The folder is the value of the environment variable Temp (any letter case)</source>
        <translation>La carpeta es el valor de la variable de entorno Temp (sin distinguir mayúsculas)</translation>
    </message>
    <message>
        <source>, else %1</source>
        <translation>, si no %1</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>To clear another folder, name it there:</source>
        <translation>Para vaciar otra carpeta, indíquela ahí:</translation>
    </message>
    <message>
        <source>Empties your temporary folder: deletes every file and folder in it, keeps
the folder itself, and leaves what other programs are using.</source>
        <translation>Vacía su carpeta temporal: elimina todos los archivos y carpetas que contiene,
conserva la propia carpeta y deja lo que otros programas están usando.</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(nada)</translation>
    </message>
    <message>
        <source>show the window</source>
        <translation>mostrar la ventana</translation>
    </message>
    <message>
        <source>clear without a window, then exit (any letter case); it takes
no folder, and with --dry-run it previews. On a terminal it
prints one line: what it reclaimed, the entries it deleted,
those it kept and why; elsewhere (at log-on) nothing</source>
        <translation>vaciar sin ventana y salir (sin distinguir mayúsculas); no
admite ninguna carpeta, y con --dry-run solo previsualiza. En
un terminal escribe una línea: lo que liberó, los elementos
eliminados, los conservados y por qué; en otro caso (al iniciar
sesión), nada</translation>
    </message>
    <message>
        <source>preview: show what a clear would delete and keep, and why,
deleting, changing and logging nothing</source>
        <translation>vista previa: mostrar lo que un vaciado eliminaría y
conservaría, y por qué, sin eliminar, cambiar ni registrar nada</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>mostrar este texto</translation>
    </message>
    <message>
        <source>show the program&apos;s name and version, and a line saying
whether the system confines deletions to the folder</source>
        <translation>mostrar el nombre y la versión del programa, y una línea que
dice si el sistema limita las eliminaciones a la carpeta</translation>
    </message>
    <message>
        <source>Any other argument that starts with - or /, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Cualquier otro argumento que empiece por - o /, y cualquier argumento después
de /Clean o --dry-run salvo esos dos (repetirlos no cambia nada), es un
error.</translation>
    </message>
    <message>
        <source>Any other argument that starts with -, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Cualquier otro argumento que empiece por -, y cualquier argumento después de
/Clean o --dry-run salvo esos dos (repetirlos no cambia nada), es un error.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, or when this output cannot be written; 2 for
a usage error.</source>
        <translation>Estado de salida: 0 si el vaciado o la vista previa se ejecutó; 1 si la
carpeta se rechaza por no ser una carpeta temporal o si no se puede escribir
esta salida; 2 si hay un error de uso.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, when this output cannot be written, or when
there is no display for the window; 2 for a usage error.</source>
        <translation>Estado de salida: 0 si el vaciado o la vista previa se ejecutó; 1 si la
carpeta se rechaza por no ser una carpeta temporal, si no se puede escribir
esta salida o si no hay pantalla para la ventana; 2 si hay un error de uso.</translation>
    </message>
    <message>
        <source>The preview writes one line per entry on standard output, five fields
separated by tabs:</source>
        <translation>La vista previa escribe una línea por elemento en la salida estándar, con
cinco campos separados por tabuladores:</translation>
    </message>
    <message>
        <source>The reason is - for an entry that goes; for one that stays:</source>
        <translation>El motivo es - para un elemento que se va; para uno que se queda:</translation>
    </message>
    <message>
        <source>A folder comes after everything in it, and an unchanged folder gives the
same lines in the same order. In a path a backslash is written \\, a
newline \n, a tab \t and any other control character \xHH for each of
its bytes. The summary, what a clear would reclaim and how many entries it
would delete and keep and why, goes to standard error, so that standard
output holds the entries&apos; lines alone.</source>
        <translation>Una carpeta aparece después de todo lo que contiene, y una carpeta sin cambios
da las mismas líneas en el mismo orden. En una ruta, una barra invertida se
escribe \\, un salto de línea \n, un tabulador \t y cualquier otro carácter de
control \xHH por cada uno de sus bytes. El resumen (lo que un vaciado
liberaría, cuántos elementos eliminaría y conservaría, y por qué) va a la
salida de errores, para que la salida estándar contenga solo las líneas de los
elementos.</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Archivos:</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>configuración</translation>
    </message>
    <message>
        <source>(none: no home folder)</source>
        <translation>(ninguna: no hay carpeta personal)</translation>
    </message>
    <message>
        <source>log</source>
        <translation>registro</translation>
    </message>
    <message>
        <source>(none: no log is kept)</source>
        <translation>(ninguno: no se lleva registro)</translation>
    </message>
    <message>
        <source>log-on entry</source>
        <translation>entrada de inicio de sesión</translation>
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
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, and this program was started without one. Run it from a console window, or redirect its output to a file.</source>
        <translation>sweepling --dry-run escribe en la salida estándar lo que un vaciado eliminaría y conservaría, y este programa se inició sin ella. Ejecútelo desde una ventana de consola o redirija su salida a un archivo.</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, which is closed. Give it a terminal, a file or a pipe.</source>
        <translation>sweepling --dry-run escribe en la salida estándar lo que un vaciado eliminaría y conservaría, y esa salida está cerrada. Diríjala a un terminal, un archivo o una tubería.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Se ha producido un error inesperado.</translation>
    </message>
    <message>
        <source>The window classes could not be registered.</source>
        <translation>No se han podido registrar las clases de ventana.</translation>
    </message>
    <message>
        <source>The main window could not be created.</source>
        <translation>No se ha podido crear la ventana principal.</translation>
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
    <message>
        <source>%1 is your profile folder.</source>
        <translation>%1 es su carpeta de perfil.</translation>
    </message>
    <message>
        <source>%1 holds your profile folder.</source>
        <translation>%1 contiene su carpeta de perfil.</translation>
    </message>
    <message>
        <source>%1 is one of your application data folders.</source>
        <translation>%1 es una de sus carpetas de datos de aplicaciones.</translation>
    </message>
    <message>
        <source>%1 holds one of your application data folders.</source>
        <translation>%1 contiene una de sus carpetas de datos de aplicaciones.</translation>
    </message>
    <message>
        <source>%1 is the root of a drive.</source>
        <translation>%1 es la raíz de una unidad.</translation>
    </message>
    <message>
        <source>%1 cannot be checked.</source>
        <translation>%1 no se puede comprobar.</translation>
    </message>
    <message>
        <source>%1 cannot be named in this system&apos;s code page.</source>
        <translation>%1 no se puede representar en la página de códigos de este sistema.</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation>Espacio liberado antes de detener el vaciado: %1</translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation>Espacio liberado: %1</translation>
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
        <translation>son puntos de montaje</translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation>uno de los archivos propios de Sweepling</translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation>son archivos propios de Sweepling</translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>
            <numerusform>Espacio liberado: %1; se ha conservado %2 elemento</numerusform>
            <numerusform>Espacio liberado: %1; se han conservado %2 elementos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>
            <numerusform>Espacio liberado: %1; se ha conservado %2 elemento: %3</numerusform>
            <numerusform>Espacio liberado: %1; se han conservado %2 elementos: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>
            <numerusform>Espacio liberado: %1; se ha conservado %2 elemento: %3</numerusform>
            <numerusform>Espacio liberado: %1; se han conservado %2 elementos; la mayoría %3</numerusform>
        </translation>
    </message>
    <message>
        <source>in use</source>
        <comment>more than one</comment>
        <translation>están en uso</translation>
    </message>
    <message>
        <source>recent</source>
        <comment>more than one</comment>
        <translation>son recientes</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <comment>more than one</comment>
        <translation>no se pueden eliminar</translation>
    </message>
</context>
<context>
    <name>Startup entry</name>
    <message>
        <source>%1, value &quot;%2&quot;</source>
        <translation>%1, valor «%2»</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message numerus="yes">
        <source>%1 Files, %2 Folders</source>
        <translation>
            <numerusform>%1 archivo, %2</numerusform>
            <numerusform>%1 archivos, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 Bytes (%2 bytes)</source>
        <translation>
            <numerusform>%1 byte (%2 byte)</numerusform>
            <numerusform>%1 bytes (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 KB (%2 bytes)</source>
        <translation>
            <numerusform>%1 KB (%2 byte)</numerusform>
            <numerusform>%1 KB (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 MB (%2 bytes)</source>
        <translation>
            <numerusform>%1 MB (%2 byte)</numerusform>
            <numerusform>%1 MB (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 GB (%2 bytes)</source>
        <translation>
            <numerusform>%1 GB (%2 byte)</numerusform>
            <numerusform>%1 GB (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 TB (%2 bytes)</source>
        <translation>
            <numerusform>%1 TB (%2 byte)</numerusform>
            <numerusform>%1 TB (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1</source>
        <comment>the folders of &quot;%1 Files, %2 Folders&quot;</comment>
        <extracomment>The count of folders, as %2 in &quot;%1 Files, %2 Folders&quot;: where the translation of that text leaves the word for folders to this one, the count with that word in the form it needs.</extracomment>
        <translation>
            <numerusform>%1 carpeta</numerusform>
            <numerusform>%1 carpetas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message numerus="yes">
        <source>%1 entries</source>
        <translation>
            <numerusform>%1 elemento</numerusform>
            <numerusform>%1 elementos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in use</source>
        <translation>
            <numerusform>%1 en uso</numerusform>
            <numerusform>%1 en uso</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 recent</source>
        <translation>
            <numerusform>%1 reciente</numerusform>
            <numerusform>%1 recientes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 owned by other users</source>
        <translation>
            <numerusform>%1 de otro usuario</numerusform>
            <numerusform>%1 de otros usuarios</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>
            <numerusform>%1 archivo propio de Sweepling</numerusform>
            <numerusform>%1 archivos propios de Sweepling</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 mount points</source>
        <translation>
            <numerusform>%1 punto de montaje</numerusform>
            <numerusform>%1 puntos de montaje</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 that cannot be deleted</source>
        <translation>
            <numerusform>%1 que no se puede eliminar</numerusform>
            <numerusform>%1 que no se pueden eliminar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 holding entries that stay</source>
        <translation>
            <numerusform>%1 con elementos que se quedan</numerusform>
            <numerusform>%1 con elementos que se quedan</numerusform>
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
            <numerusform>Un vaciado liberaría %1: eliminaría %2 y conservaría %3%4.</numerusform>
            <numerusform>Un vaciado liberaría %1: eliminaría %2 y conservaría %3%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>
            <numerusform>Espacio liberado: %1; %2 y %3 conservado%4.</numerusform>
            <numerusform>Espacio liberado: %1; %2 y %3 conservados%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 entries</source>
        <comment>deleted</comment>
        <extracomment>The entries the clear deleted, in &quot;Reclaimed %1, deleted %2 and kept %3%4.&quot;: the count with the word for entries and, where the language needs it there, &quot;deleted&quot;.</extracomment>
        <translation>
            <numerusform>%1 elemento eliminado</numerusform>
            <numerusform>%1 elementos eliminados</numerusform>
        </translation>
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
<context>
    <name>Version</name>
    <message>
        <source>Deletions: not confined by the system; each folder being emptied is held against moves and checked to lie in the temporary folder</source>
        <translation>Eliminación: el sistema no la restringe a la carpeta; cada carpeta que se vacía se bloquea contra traslados y se comprueba que está dentro de la carpeta temporal</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (this system offers no Landlock)</source>
        <translation>Eliminación: el núcleo no la restringe (este sistema no ofrece Landlock)</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (%1 refused: %2)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number, %2 the system&apos;s reason</extracomment>
        <translation>Eliminación: el núcleo no la restringe (%1 rechazado: %2)</translation>
    </message>
    <message>
        <source>Deletions: confined to the temporary folder by the kernel (%1)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number</extracomment>
        <translation>Eliminación: el núcleo la restringe a la carpeta temporal (%1)</translation>
    </message>
</context>
</TS>
