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
        <translation type="unfinished"></translation>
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
        <translation>Файлов: %1, папок: %2</translation>
    </message>
    <message>
        <source>%1 Bytes (%2 bytes)</source>
        <translation>%1 байт (%2 байт)</translation>
    </message>
    <message>
        <source>%1 KB (%2 bytes)</source>
        <translation>%1 КБ (%2 байт)</translation>
    </message>
    <message>
        <source>%1 MB (%2 bytes)</source>
        <translation>%1 МБ (%2 байт)</translation>
    </message>
    <message>
        <source>%1 GB (%2 bytes)</source>
        <translation>%1 ГБ (%2 байт)</translation>
    </message>
    <message>
        <source>%1 TB (%2 bytes)</source>
        <translation>%1 ТБ (%2 байт)</translation>
    </message>
</context>
</TS>
