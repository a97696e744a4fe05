<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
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
        <translation>Справка Sweepling</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; could not be found or read.

Sweepling looks for it beside the program and in ../share/sweepling/.</source>
        <translation>Файл справки «%1» не найден или не читается.

Sweepling ищет его рядом с программой и в ../share/sweepling/.</translation>
    </message>
    <message>
        <source>The help file has no topic for this item (context %1).</source>
        <translation>В файле справки нет раздела для этого элемента (контекст %1).</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; is missing or is not a Windows help file.

Sweepling looks for it beside the program.</source>
        <translation>Файл справки «%1» отсутствует или не является файлом справки Windows.

Sweepling ищет его рядом с программой.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Оглавление</translation>
    </message>
</context>
<context>
    <name>Help text</name>
    <message>
        <source>Usage: %1</source>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>The folder is the value of the environment variable Temp (any letter case)</source>
        <translation>Папка — значение переменной окружения Temp (регистр не важен)</translation>
    </message>
    <message>
        <source>, else %1</source>
        <translation>, иначе %1</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>To clear another folder, name it there:</source>
        <translation>Чтобы очистить другую папку, укажите её там:</translation>
    </message>
    <message>
        <source>Empties your temporary folder: deletes every file and folder in it, keeps
the folder itself, and leaves what other programs are using.</source>
        <translation>Очищает временную папку: удаляет все файлы и папки в ней, оставляет саму
папку и не трогает то, что используют другие программы.</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(ничего)</translation>
    </message>
    <message>
        <source>show the window</source>
        <translation>показать окно</translation>
    </message>
    <message>
        <source>clear without a window, then exit (any letter case); it takes
no folder, and with --dry-run it previews. On a terminal it
prints one line: what it reclaimed, the entries it deleted,
those it kept and why; elsewhere (at log-on) nothing</source>
        <translation>очистить без окна и завершиться (регистр не важен); папку
не принимает, а с --dry-run только показывает. В терминале
выводит одну строку: сколько освобождено, сколько удалено,
сколько оставлено и почему; в остальных случаях (при входе
в систему) ничего</translation>
    </message>
    <message>
        <source>preview: show what a clear would delete and keep, and why,
deleting, changing and logging nothing</source>
        <translation>предпросмотр: показать, что очистка удалила бы и оставила
и почему, ничего не удаляя, не изменяя и не записывая в журнал</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>показать этот текст</translation>
    </message>
    <message>
        <source>show the program&apos;s name and version, and a line saying
whether the system confines deletions to the folder</source>
        <translation>показать название и версию программы и строку о том,
ограничивает ли система удаление этой папкой</translation>
    </message>
    <message>
        <source>Any other argument that starts with - or /, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Любой другой аргумент, начинающийся с - или /, и любой аргумент после /Clean
или --dry-run, кроме этих двух (повтор ничего не меняет), считаются ошибкой.</translation>
    </message>
    <message>
        <source>Any other argument that starts with -, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Любой другой аргумент, начинающийся с -, и любой аргумент после /Clean или
--dry-run, кроме этих двух (повтор ничего не меняет), считаются ошибкой.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, or when this output cannot be written; 2 for
a usage error.</source>
        <translation>Код возврата: 0, если очистка или предпросмотр выполнены; 1, если папка
отвергнута как не временная или этот вывод не удаётся записать; 2 при ошибке
в командной строке.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, when this output cannot be written, or when
there is no display for the window; 2 for a usage error.</source>
        <translation>Код возврата: 0, если очистка или предпросмотр выполнены; 1, если папка
отвергнута как не временная, этот вывод не удаётся записать или для окна нет
дисплея; 2 при ошибке в командной строке.</translation>
    </message>
    <message>
        <source>The preview writes one line per entry on standard output, five fields
separated by tabs:</source>
        <translation>Предпросмотр выводит по строке на каждый объект в стандартный вывод, пять
полей через табуляцию:</translation>
    </message>
    <message>
        <source>The reason is - for an entry that goes; for one that stays:</source>
        <translation>Причина — «-» для удаляемого объекта; для остающегося:</translation>
    </message>
    <message>
        <source>A folder comes after everything in it, and an unchanged folder gives the
same lines in the same order. In a path a backslash is written \\, a
newline \n, a tab \t and any other control character \xHH for each of
its bytes. The summary, what a clear would reclaim and how many entries it
would delete and keep and why, goes to standard error, so that standard
output holds the entries&apos; lines alone.</source>
        <translation>Папка идёт после всего своего содержимого, а неизменная папка даёт те же
строки в том же порядке. В пути обратная косая черта записывается как \\,
перевод строки — \n, табуляция — \t, а любой другой управляющий символ — \xHH
для каждого его байта. Сводка (что освободила бы очистка, сколько объектов она
удалила бы и оставила и почему) идёт в стандартный поток ошибок, чтобы в
стандартном выводе были только строки объектов.</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Файлы:</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>параметры</translation>
    </message>
    <message>
        <source>(none: no home folder)</source>
        <translation>(нет: нет домашней папки)</translation>
    </message>
    <message>
        <source>log</source>
        <translation>журнал</translation>
    </message>
    <message>
        <source>(none: no log is kept)</source>
        <translation>(нет: журнал не ведётся)</translation>
    </message>
    <message>
        <source>log-on entry</source>
        <translation>автозапуск</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>Sweepling Log</source>
        <translation>Журнал Sweepling</translation>
    </message>
    <message>
        <source>Activity log</source>
        <translation>Журнал действий</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>&amp;Очистить журнал</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Clear</source>
        <translation>Очистка</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <translation>Статистика:</translation>
    </message>
    <message>
        <source>Temp Folder:</source>
        <translation>Временная папка:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Содержимое:</translation>
    </message>
    <message>
        <source>Disk Space:</source>
        <translation>Занято на диске:</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Очистить</translation>
    </message>
    <message>
        <source>Clear progress</source>
        <translation>Ход очистки</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Опции</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Автозапуск:</translation>
    </message>
    <message>
        <source>Run At Startup</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Журнал:</translation>
    </message>
    <message>
        <source>Log Results</source>
        <translation>Записывать результаты</translation>
    </message>
    <message>
        <source>Safety:</source>
        <translation>Безопасность:</translation>
    </message>
    <message>
        <source>&amp;Keep files changed in the last</source>
        <translation>Со&amp;хранять файлы за последние</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Web Site:</source>
        <translation>Веб-сайт:</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Эл. почта</translation>
    </message>
    <message>
        <source>View &amp;Log</source>
        <translation>Просмотр &amp;журнала</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Прервать</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The settings could not be stored in &quot;%1&quot;: %2.</source>
        <translation>Не удалось сохранить параметры в «%1»: %2.</translation>
    </message>
    <message>
        <source>sweepling: there is no display to show the window on. To clear without a window: sweepling /Clean; for the other switches: sweepling --help.</source>
        <translation>sweepling: нет дисплея, на котором можно показать окно. Очистка без окна: sweepling /Clean; остальные ключи: sweepling --help.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; could not be deleted: its lines are still in it.</source>
        <translation>Не удалось удалить журнал «%1»: его строки остались на месте.</translation>
    </message>
    <message>
        <source>sweepling: could not write to standard output.</source>
        <translation>sweepling: не удаётся записать в стандартный вывод.</translation>
    </message>
    <message>
        <source>sweepling: %1 Nothing was cleared.</source>
        <translation>sweepling: %1 Ничего не очищено.</translation>
    </message>
    <message>
        <source>sweepling: the window cannot be shown: %1</source>
        <translation>sweepling: не удаётся показать окно: %1</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, and this program was started without one. Run it from a console window, or redirect its output to a file.</source>
        <translation>sweepling --dry-run выводит в стандартный вывод, что очистка удалила бы и оставила, а эта программа запущена без него. Запустите её из окна консоли или перенаправьте вывод в файл.</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, which is closed. Give it a terminal, a file or a pipe.</source>
        <translation>sweepling --dry-run выводит в стандартный вывод, что очистка удалила бы и оставила, а он закрыт. Направьте его в терминал, файл или канал.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Произошла непредвиденная ошибка.</translation>
    </message>
    <message>
        <source>The window classes could not be registered.</source>
        <translation>Не удалось зарегистрировать классы окон.</translation>
    </message>
    <message>
        <source>The main window could not be created.</source>
        <translation>Не удалось создать главное окно.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>%1 is your home folder.</source>
        <translation>%1 — ваша домашняя папка.</translation>
    </message>
    <message>
        <source>%1 holds your home folder.</source>
        <translation>%1 содержит вашу домашнюю папку.</translation>
    </message>
    <message>
        <source>%1 is one of your personal folders.</source>
        <translation>%1 — одна из ваших личных папок.</translation>
    </message>
    <message>
        <source>%1 holds one of your personal folders.</source>
        <translation>%1 содержит одну из ваших личных папок.</translation>
    </message>
    <message>
        <source>%1 is not an existing folder.</source>
        <translation>%1 не является существующей папкой.</translation>
    </message>
    <message>
        <source>%1 cannot be checked: it changed while it was opened.</source>
        <translation>%1 не удаётся проверить: папка изменилась во время открытия.</translation>
    </message>
    <message>
        <source>%1 is the root of the file system.</source>
        <translation>%1 — корень файловой системы.</translation>
    </message>
    <message>
        <source>%1 is a system folder.</source>
        <translation>%1 — системная папка.</translation>
    </message>
    <message>
        <source>%1 lies inside a system folder.</source>
        <translation>%1 находится внутри системной папки.</translation>
    </message>
    <message>
        <source>No temporary folder is set.</source>
        <translation>Временная папка не задана.</translation>
    </message>
    <message>
        <source>%1 is not an absolute path.</source>
        <translation>%1 не является абсолютным путём.</translation>
    </message>
    <message>
        <source>%1 does not answer: the file system it lies on has stopped responding.</source>
        <translation>%1 не отвечает: файловая система, на которой находится папка, перестала отвечать.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 не удаётся открыть.</translation>
    </message>
    <message>
        <source>%1 is too long a path for the system to open.</source>
        <translation>%1 — слишком длинный путь, система не может его открыть.</translation>
    </message>
    <message>
        <source>%1 is your profile folder.</source>
        <translation>%1 — папка вашего профиля.</translation>
    </message>
    <message>
        <source>%1 holds your profile folder.</source>
        <translation>%1 содержит папку вашего профиля.</translation>
    </message>
    <message>
        <source>%1 is one of your application data folders.</source>
        <translation>%1 — одна из ваших папок данных приложений.</translation>
    </message>
    <message>
        <source>%1 holds one of your application data folders.</source>
        <translation>%1 содержит одну из ваших папок данных приложений.</translation>
    </message>
    <message>
        <source>%1 is the root of a drive.</source>
        <translation>%1 — корень диска.</translation>
    </message>
    <message>
        <source>%1 cannot be checked.</source>
        <translation>%1 не удаётся проверить.</translation>
    </message>
    <message>
        <source>%1 cannot be named in this system&apos;s code page.</source>
        <translation>%1 невозможно записать в кодовой странице этой системы.</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation>Освобождено %1 до остановки очистки</translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation>Освобождено %1</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>используется</translation>
    </message>
    <message>
        <source>recent</source>
        <translation>недавний</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <translation>не удаётся удалить</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>owned by other users</source>
        <translation>принадлежат другим пользователям</translation>
    </message>
    <message>
        <source>a mount point</source>
        <translation>точка монтирования</translation>
    </message>
    <message>
        <source>mount points</source>
        <translation>точки монтирования</translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation>собственный файл Sweepling</translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation>собственные файлы Sweepling</translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>
            <numerusform>Освобождено %1; остался %2 объект</numerusform>
            <numerusform>Освобождено %1; осталось %2 объекта</numerusform>
            <numerusform>Освобождено %1; осталось %2 объектов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>
            <numerusform>Освобождено %1; остался %2 объект: %3</numerusform>
            <numerusform>Освобождено %1; осталось %2 объекта: %3</numerusform>
            <numerusform>Освобождено %1; осталось %2 объектов: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>
            <numerusform>Освобождено %1; остался %2 объект, в основном %3</numerusform>
            <numerusform>Освобождено %1; осталось %2 объекта, в основном %3</numerusform>
            <numerusform>Освобождено %1; осталось %2 объектов, в основном %3</numerusform>
        </translation>
    </message>
    <message>
        <source>in use</source>
        <comment>more than one</comment>
        <translation>используются</translation>
    </message>
    <message>
        <source>recent</source>
        <comment>more than one</comment>
        <translation>недавние</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <comment>more than one</comment>
        <translation>не удаётся удалить</translation>
    </message>
</context>
<context>
    <name>Startup entry</name>
    <message>
        <source>%1, value &quot;%2&quot;</source>
        <translation>%1, параметр «%2»</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message numerus="yes">
        <source>%1 Files, %2 Folders</source>
        <translation>
            <numerusform>%1 файл, %2</numerusform>
            <numerusform>%1 файла, %2</numerusform>
            <numerusform>%1 файлов, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 Bytes (%2 bytes)</source>
        <translation>
            <numerusform>%1 байт (%2 байт)</numerusform>
            <numerusform>%1 байта (%2 байта)</numerusform>
            <numerusform>%1 байт (%2 байт)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 KB (%2 bytes)</source>
        <translation>
            <numerusform>%1 КБ (%2 байт)</numerusform>
            <numerusform>%1 КБ (%2 байта)</numerusform>
            <numerusform>%1 КБ (%2 байт)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 MB (%2 bytes)</source>
        <translation>
            <numerusform>%1 МБ (%2 байт)</numerusform>
            <numerusform>%1 МБ (%2 байта)</numerusform>
            <numerusform>%1 МБ (%2 байт)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 GB (%2 bytes)</source>
        <translation>
            <numerusform>%1 ГБ (%2 байт)</numerusform>
            <numerusform>%1 ГБ (%2 байта)</numerusform>
            <numerusform>%1 ГБ (%2 байт)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 TB (%2 bytes)</source>
        <translation>
            <numerusform>%1 ТБ (%2 байт)</numerusform>
            <numerusform>%1 ТБ (%2 байта)</numerusform>
            <numerusform>%1 ТБ (%2 байт)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1</source>
        <comment>the folders of &quot;%1 Files, %2 Folders&quot;</comment>
        <extracomment>The count of folders, as %2 in &quot;%1 Files, %2 Folders&quot;: where the translation of that text leaves the word for folders to this one, the count with that word in the form it needs.</extracomment>
        <translation>
            <numerusform>%1 папка</numerusform>
            <numerusform>%1 папки</numerusform>
            <numerusform>%1 папок</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message numerus="yes">
        <source>%1 entries</source>
        <translation>
            <numerusform>%1 объект</numerusform>
            <numerusform>%1 объекта</numerusform>
            <numerusform>%1 объектов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in use</source>
        <translation>
            <numerusform>%1 используется</numerusform>
            <numerusform>%1 используются</numerusform>
            <numerusform>%1 используются</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 recent</source>
        <translation>
            <numerusform>%1 недавний</numerusform>
            <numerusform>%1 недавних</numerusform>
            <numerusform>%1 недавних</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 owned by other users</source>
        <translation>
            <numerusform>%1 принадлежит другому пользователю</numerusform>
            <numerusform>%1 принадлежат другим пользователям</numerusform>
            <numerusform>%1 принадлежат другим пользователям</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>
            <numerusform>%1 собственный файл Sweepling</numerusform>
            <numerusform>%1 собственных файла Sweepling</numerusform>
            <numerusform>%1 собственных файлов Sweepling</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 mount points</source>
        <translation>
            <numerusform>%1 точка монтирования</numerusform>
            <numerusform>%1 точки монтирования</numerusform>
            <numerusform>%1 точек монтирования</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 that cannot be deleted</source>
        <translation>
            <numerusform>%1 не удаляется</numerusform>
            <numerusform>%1 не удаляются</numerusform>
            <numerusform>%1 не удаляются</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 holding entries that stay</source>
        <translation>
            <numerusform>%1 папка с остающимися объектами</numerusform>
            <numerusform>%1 папки с остающимися объектами</numerusform>
            <numerusform>%1 папок с остающимися объектами</numerusform>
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
            <numerusform>Очистка освободила бы %1, удалив %2 и оставив %3 объект%4.</numerusform>
            <numerusform>Очистка освободила бы %1, удалив %2 и оставив %3 объекта%4.</numerusform>
            <numerusform>Очистка освободила бы %1, удалив %2 и оставив %3 объектов%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>
            <numerusform>Освобождено %1, %2, оставлен %3 объект%4.</numerusform>
            <numerusform>Освобождено %1, %2, оставлено %3 объекта%4.</numerusform>
            <numerusform>Освобождено %1, %2, оставлено %3 объектов%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 entries</source>
        <comment>deleted</comment>
        <extracomment>The entries the clear deleted, in &quot;Reclaimed %1, deleted %2 and kept %3%4.&quot;: the count with the word for entries and, where the language needs it there, &quot;deleted&quot;.</extracomment>
        <translation>
            <numerusform>удалён %1 объект</numerusform>
            <numerusform>удалено %1 объекта</numerusform>
            <numerusform>удалено %1 объектов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (set Temp=DIR, then sweepling /Clean)</source>
        <translation>неожиданный аргумент «%1»: папку задаёт переменная Temp (set Temp=DIR, затем sweepling /Clean)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (Temp=DIR sweepling /Clean)</source>
        <translation>неожиданный аргумент «%1»: папку задаёт переменная Temp (Temp=DIR sweepling /Clean)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>неизвестный ключ «%1»</translation>
    </message>
</context>
<context>
    <name>Version</name>
    <message>
        <source>Deletions: not confined by the system; each folder being emptied is held against moves and checked to lie in the temporary folder</source>
        <translation>Удаление: система его не ограничивает; каждая очищаемая папка защищена от перемещения и проверяется, что она лежит во временной папке</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (this system offers no Landlock)</source>
        <translation>Удаление: ядро его не ограничивает (в этой системе нет Landlock)</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (%1 refused: %2)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number, %2 the system&apos;s reason</extracomment>
        <translation>Удаление: ядро его не ограничивает (%1 недоступен: %2)</translation>
    </message>
    <message>
        <source>Deletions: confined to the temporary folder by the kernel (%1)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number</extracomment>
        <translation>Удаление: ядро ограничивает его временной папкой (%1)</translation>
    </message>
</context>
</TS>
