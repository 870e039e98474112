<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BaseCheck</name>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>attribute %1</translation>
    </message>
    <message>
        <source>№%1</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Объект №%1</source>
        <translation>Object No. %1</translation>
    </message>
    <message>
        <source>Имя базы знаний</source>
        <translation>The knowledge base&apos;s name</translation>
    </message>
    <message>
        <source>Вопрос для атрибута №%1</source>
        <translation>The question for attribute %1</translation>
    </message>
    <message>
        <source>Объекты %1: одно и то же имя %2</source>
        <translation>Objects %1: the same name %2</translation>
    </message>
    <message>
        <source>Объекты %1 (%2): все пять атрибутов совпадают — консультация не различит эти объекты, после вопроса 5 они остаются в списке вместе</source>
        <translation>Objects %1 (%2): all five attributes are the same — the consultation cannot tell these objects apart, after question 5 they are still listed together</translation>
    </message>
    <message>
        <source>%1 (объект №%2)</source>
        <translation>%1 (object No. %2)</translation>
    </message>
    <message>
        <source>Атрибут №%1: значения %2 отличаются только регистром букв или пробелами по краям — консультация предложит их как разные ответы</source>
        <translation>Attribute %1: the values %2 differ only in capital letters or in blanks at their ends — the consultation offers them as different answers</translation>
    </message>
    <message>
        <source>Атрибут №%1: у всех объектов значение %2 — вопрос %1 ничего не сужает</source>
        <translation>Attribute %1: every object has the value %2 — question %1 narrows nothing down</translation>
    </message>
    <message>
        <source>Имя базы знаний пусто</source>
        <translation>The knowledge base has no name</translation>
    </message>
    <message>
        <source>Вопрос для атрибута №%1 пуст</source>
        <translation>The question for attribute %1 is empty</translation>
    </message>
    <message>
        <source>%1: пустое значение — такого ответа консультация не предложит</source>
        <translation>%1: empty value — the consultation never offers such an answer</translation>
    </message>
    <message>
        <source>%1: пустое значение</source>
        <translation>%1: empty value</translation>
    </message>
    <message>
        <source>В файле базы объектов ещё %1 записей после первых 30: консультация их не видит</source>
        <translation>The objects file holds %1 more records after the first 30: the consultation does not see them</translation>
    </message>
    <message>
        <source>В конце файла базы объектов %1 байт неполной записи: их никто не читает</source>
        <translation>The objects file ends in %1 bytes of an incomplete record: nothing reads them</translation>
    </message>
    <message>
        <source>Файла вопросов нет или он пуст: у базы нет имени и вопросов</source>
        <translation>The questions file is missing or empty: the base has no name and no questions</translation>
    </message>
    <message>
        <source>Файл вопросов короче одной записи: %1 байт из 606</source>
        <translation>The questions file is shorter than one record: %1 bytes of 606</translation>
    </message>
    <message>
        <source>%1: в байте длины записано %2 (больше 100), читаются первые 100 знаков</source>
        <translation>%1: its length byte says %2 (more than 100); the first 100 characters are read</translation>
    </message>
    <message>
        <source>%1: знак с кодом 0x98, которого нет в кодировке Windows-1251</source>
        <translation>%1: a sign with the code 0x98, which Windows-1251 does not have</translation>
    </message>
    <message>
        <source>%1 (%2): атрибут №1 пуст — консультация не покажет этот объект</source>
        <translation>%1 (%2): attribute 1 is empty — the consultation never lists this object</translation>
    </message>
    <message>
        <source>%1 (%2): после вопроса %3 консультация всё ещё показывает его вместе с %4</source>
        <translation>%1 (%2): after question %3 the consultation still lists it together with %4</translation>
    </message>
    <message>
        <source>Временные файлы прерванной записи: %1 — их удалит следующее открытие базы</source>
        <translation>Temporary files of an interrupted write: %1 — the next opening of the base deletes them</translation>
    </message>
    <message>
        <source>%1: в слове %2 смешаны латинские и русские буквы (латинские здесь: %3) — консультация сочтёт это значение другим, чем то же слово, набранное одними русскими буквами</source>
        <translation>%1: the word %2 mixes Latin and Cyrillic letters (the Latin ones: %3) — the consultation takes this value for a different one from the same word typed in Cyrillic letters only</translation>
    </message>
    <message>
        <source>%1: в слове %2 смешаны латинские и русские буквы (русские здесь: %3) — консультация сочтёт это значение другим, чем то же слово, набранное одними латинскими буквами</source>
        <translation>%1: the word %2 mixes Latin and Cyrillic letters (the Cyrillic ones: %3) — the consultation takes this value for a different one from the same word typed in Latin letters only</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>«%1» (новый «%2»)</source>
        <translation>“%1” (the new “%2”)</translation>
    </message>
    <message>
        <source>. Пока изменение не завершено, базу прочесть нельзя: один её файл уже новый, другой ещё прежний</source>
        <translation>. Until the change is finished the base cannot be read: one of its files is new already, the other still the former one</translation>
    </message>
    <message>
        <source>Прерванное изменение базы не завершено (файл &quot;%1&quot;): его завершит следующее открытие базы, если папка доступна для записи%2</source>
        <translation>An interrupted change of the base is not finished (the file &quot;%1&quot;): the next opening of the base finishes it, if the folder can be written to%2</translation>
    </message>
    <message>
        <source>Прерванное изменение базы не завершено (файл &quot;%1&quot;), а файл базы после него изменила другая программа, поэтому Квирлон его не завершает%2. Изменение хранится только во временных файлах %3. Чтобы завершить его, переименуйте каждый в имя файла базы и удалите &quot;%1&quot;; чтобы оставить файлы базы как есть, перенесите эти временные файлы в другую папку и удалите &quot;%1&quot;</source>
        <translation>An interrupted change of the base is not finished (the file &quot;%1&quot;), and another program changed a file of the base after it, so Kvirlon does not finish it%2. The change is kept only in the temporary files %3. To finish it, rename each to the name of the base&apos;s file and delete &quot;%1&quot;; to keep the base&apos;s files as they are, move these temporary files to another folder and delete &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Прерванное изменение базы не завершено (файл &quot;%1&quot;): его временные файлы %2 не такие, какими их записали (копия оборвалась, или их заменили), поэтому Квирлон его не завершает%3. Если копия изменения цела в другом месте, положите её временные файлы сюда; если изменение не нужно, перенесите эти файлы в другую папку и удалите &quot;%1&quot;</source>
        <translation>An interrupted change of the base is not finished (the file &quot;%1&quot;): its temporary files %2 are not as they were written (a copy was cut short, or they were replaced), so Kvirlon does not finish it%3. If a whole copy of the change is elsewhere, put its temporary files here; if the change is not needed, move these files to another folder and delete &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Журнал прерванного изменения базы (файл &quot;%1&quot;) повреждён или это не обычный файл, поэтому Квирлон изменение не завершает и базу не читает; затем удалите &quot;%1&quot;</source>
        <translation>The journal of an interrupted change of the base (the file &quot;%1&quot;) is damaged or not a regular file, so Kvirlon neither finishes the change nor reads the base; delete &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Журнал прерванного изменения базы (файл &quot;%1&quot;) повреждён или это не обычный файл, поэтому Квирлон изменение не завершает и базу не читает. В последнем изменении базы могут быть только временные файлы %2: «%3.tmp-…» — новый файл объектов, «%4.tmp-…» — новый файл вопросов, «%5.tmp-…» — прежний файл объектов. Нужные переименуйте в имена файлов базы, остальные перенесите в другую папку; затем удалите &quot;%1&quot;</source>
        <translation>The journal of an interrupted change of the base (the file &quot;%1&quot;) is damaged or not a regular file, so Kvirlon neither finishes the change nor reads the base. The last change of the base may be held only in the temporary files %2: “%3.tmp-…” is a new objects file, “%4.tmp-…” a new questions file, “%5.tmp-…” the former objects file. Rename those you need to the names of the base&apos;s files and move the others to another folder; then delete &quot;%1&quot;</translation>
    </message>
    <message>
        <source>«%1» (удаляется)</source>
        <translation>“%1” (being removed)</translation>
    </message>
    <message>
        <source>%1 (%2): нет картинки — в папке «%3» нет файла «%4.jpg» (или .jpeg, .png, .webp)</source>
        <translation>%1 (%2): no picture — the folder “%3” has no file “%4.jpg” (or .jpeg, .png, .webp)</translation>
    </message>
    <message>
        <source>%1 (%2): несколько картинок — %3; показана первая, остальные лишние</source>
        <translation>%1 (%2): several pictures — %3; the first is shown, the others are not needed</translation>
    </message>
    <message>
        <source>Объекты %1 (%2): у них одна картинка — имена различаются только регистром букв или знаками, которых не бывает в именах файлов</source>
        <translation>Objects %1 (%2): they share one picture — the names differ only in letter case or in characters that file names cannot hold</translation>
    </message>
    <message>
        <source>Картинка «%1» не подходит ни к одному объекту: назовите файл по имени объекта или уберите его из папки</source>
        <translation>The picture “%1” belongs to no object: name the file after an object or move it out of the folder</translation>
    </message>
    <message>
        <source>Картинки объектов не прочитаны: %1</source>
        <translation>The objects&apos; pictures could not be read: %1</translation>
    </message>
    <message>
        <source>%1 (%2): картинка не читается: %3</source>
        <translation>%1 (%2): the picture cannot be read: %3</translation>
    </message>
</context>
<context>
    <name>BaseChooser</name>
    <message>
        <source>%1 — база без имени</source>
        <translation>%1 — a base without a name</translation>
    </message>
    <message>
        <source>%1 — база «%2»</source>
        <translation>%1 — base “%2”</translation>
    </message>
    <message>
        <source>Базы знаний (*)</source>
        <translation>Knowledge bases (*)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>BaseDocument</name>
    <message>
        <source>мои изменения поверх новой версии</source>
        <translation>my changes over the new version</translation>
    </message>
    <message>
        <source>импорт из CSV</source>
        <translation>import from CSV</translation>
    </message>
    <message>
        <source>Не выбран объект для картинки</source>
        <translation>No object is chosen for the picture</translation>
    </message>
    <message>
        <source>картинка объекта</source>
        <translation>object&apos;s picture</translation>
    </message>
    <message>
        <source>картинка убрана</source>
        <translation>picture removed</translation>
    </message>
</context>
<context>
    <name>BaseSession</name>
    <message>
        <source>В папке &quot;%1&quot; нет базы знаний (файлов &quot;%2&quot; и &quot;%3&quot;). Создать в ней новую базу?</source>
        <translation>The folder &quot;%1&quot; holds no knowledge base (the files &quot;%2&quot; and &quot;%3&quot;). Make a new base in it?</translation>
    </message>
    <message>
        <source>В папке &quot;%1&quot; уже есть база знаний. Открыть её?</source>
        <translation>The folder &quot;%1&quot; already holds a knowledge base. Open it?</translation>
    </message>
    <message>
        <source>В папке &quot;%1&quot; уже есть база знаний «%2». Открыть её?</source>
        <translation>The folder &quot;%1&quot; already holds the knowledge base “%2”. Open it?</translation>
    </message>
    <message>
        <source>Пример базы знаний не найден: программа установлена не полностью</source>
        <translation>The sample knowledge base was not found: the program is not installed completely</translation>
    </message>
    <message>
        <source>Квирлон — пример</source>
        <translation>Kvirlon sample</translation>
    </message>
    <message>
        <source>Квирлон — пример %1</source>
        <translation>Kvirlon sample %1</translation>
    </message>
    <message>
        <source>Пример не скопирован в &quot;%1&quot;: %2</source>
        <translation>The sample was not copied to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>В папке &quot;%1&quot; больше нет базы знаний.</source>
        <translation>The folder &quot;%1&quot; no longer holds a knowledge base.</translation>
    </message>
    <message>
        <source>Папка &quot;%1&quot; недоступна: %2</source>
        <translation>The folder &quot;%1&quot; cannot be used: %2</translation>
    </message>
    <message>
        <source>В имени есть знаки, которых нет в кодировке Windows-1251</source>
        <translation>The name has characters that Windows-1251 cannot hold</translation>
    </message>
    <message>
        <source>Имя базы длиннее 100 знаков</source>
        <translation>The base name is longer than 100 characters</translation>
    </message>
    <message>
        <source>База знаний не создана в папке &quot;%1&quot;: %2</source>
        <translation>The knowledge base was not created in the folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>База знаний создана</source>
        <translation>The knowledge base was created</translation>
    </message>
    <message>
        <source>Открыть базу знаний: один из её файлов или её папка</source>
        <translation>Open a knowledge base: one of its files or its folder</translation>
    </message>
    <message>
        <source>Новая база знаний: её имя и место</source>
        <translation>New knowledge base: its name and place</translation>
    </message>
    <message>
        <source>Новая база</source>
        <translation>New base</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже есть, а база знаний — это папка</source>
        <translation>A file &quot;%1&quot; is already there, and a knowledge base is a folder</translation>
    </message>
    <message>
        <source>%1. Введите другое имя.</source>
        <translation>%1. Type another name.</translation>
    </message>
    <message>
        <source>Квирлон %1
Оболочка экспертных систем: база знаний из объектов и вопросов, консультация по ней.

© %2
Лицензия: %3</source>
        <translation>Kvirlon %1
An expert system shell: a knowledge base of objects and questions, and a consultation on it.

© %2
Licence: %3</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>Started from the desktop&apos;s menu: without FOLDER, open the base used last, or offer a choice of bases in the start window.</source>
        <translation>Started from the desktop&apos;s menu: without FOLDER, open the base used last, or offer a choice of bases in the start window.</translation>
    </message>
    <message>
        <source>Check the base: one finding a line; status 0: nothing found, 1: findings, 2: the base could not be read.</source>
        <translation>Check the base: one finding a line; status 0: nothing found, 1: findings, 2: the base could not be read.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Write the objects as a CSV table (&quot;-&quot;: to standard output).</source>
        <translation>Write the objects as a CSV table (&quot;-&quot;: to standard output).</translation>
    </message>
    <message>
        <source>ENCODING</source>
        <translation>ENCODING</translation>
    </message>
    <message>
        <source>Encoding for --export-csv: utf-8 (the default, with a byte order mark) or cp1251.</source>
        <translation>Encoding for --export-csv: utf-8 (the default, with a byte order mark) or cp1251.</translation>
    </message>
    <message>
        <source>With --import-csv: replace the objects instead of adding them.</source>
        <translation>With --import-csv: replace the objects instead of adding them.</translation>
    </message>
    <message>
        <source>With --import-csv: replace the questions with those of the table&apos;s header.</source>
        <translation>With --import-csv: replace the questions with those of the table&apos;s header.</translation>
    </message>
    <message>
        <source>With --import-csv: let the import leave the base with no objects (a table with a header only, imported with --replace, empties the base); without it such an import is refused.</source>
        <translation>With --import-csv: let the import leave the base with no objects (a table with a header only, imported with --replace, empties the base); without it such an import is refused.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>Write the base for printing as a PDF file.</source>
        <translation>Write the base for printing as a PDF file.</translation>
    </message>
    <message>
        <source>Write the consultation of the base as one web page that works in any browser, with no network (&quot;-&quot; for standard output).</source>
        <translation>Write the consultation of the base as one web page that works in any browser, with no network (&quot;-&quot; for standard output).</translation>
    </message>
    <message>
        <source>Write the identification key of the base: numbered steps, each a question and where each of its answers leads (&quot;-&quot;: text to standard output).</source>
        <translation>Write the identification key of the base: numbered steps, each a question and where each of its answers leads (&quot;-&quot;: text to standard output).</translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>For --export-key: pdf (the default) or txt (UTF-8 text); a FILE ending in .txt is text unless --format says otherwise.</source>
        <translation>For --export-key: pdf (the default) or txt (UTF-8 text); a FILE ending in .txt is text unless --format says otherwise.</translation>
    </message>
    <message>
        <source>%1 и %2 не сочетаются</source>
        <translation>%1 and %2 do not go together</translation>
    </message>
    <message>
        <source>имя базы (--name) не может быть пустым</source>
        <translation>the base&apos;s name (--name) cannot be empty</translation>
    </message>
    <message>
        <source>в имени базы (--name) есть знак, которого нет в кодировке Windows-1251</source>
        <translation>the base&apos;s name (--name) has a sign that Windows-1251 does not have</translation>
    </message>
    <message>
        <source>имя базы (--name) длиннее 100 знаков</source>
        <translation>the base&apos;s name (--name) is longer than 100 characters</translation>
    </message>
    <message>
        <source>неизвестная кодировка: %1</source>
        <translation>unknown encoding: %1</translation>
    </message>
    <message>
        <source>неизвестный формат: %1</source>
        <translation>unknown format: %1</translation>
    </message>
    <message>
        <source>Kvirlon, an expert system shell. Without an option it opens the program&apos;s windows on the knowledge base in FOLDER (the current folder by default).</source>
        <translation>Kvirlon, an expert system shell. Without an option it opens the program&apos;s windows on the knowledge base in FOLDER (the current folder by default).</translation>
    </message>
    <message>
        <source>Exit status: 0 done (--check: nothing found); 1 refused, nothing written (--check: something found); 2 a folder or file that cannot be read or written, a file that is not text, or a wrong command line; nothing written; 3 written, but the system did not confirm that it reached the disk.</source>
        <translation>Exit status: 0 done (--check: nothing found); 1 refused, nothing written (--check: something found); 2 a folder or file that cannot be read or written, a file that is not text, or a wrong command line; nothing written; 3 written, but the system did not confirm that it reached the disk.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>The knowledge base&apos;s folder (the current folder by default).</source>
        <translation>The knowledge base&apos;s folder (the current folder by default).</translation>
    </message>
    <message>
        <source>лишние аргументы: %1</source>
        <translation>too many arguments: %1</translation>
    </message>
    <message>
        <source>--start бывает только без других ключей</source>
        <translation>--start goes with no other option</translation>
    </message>
    <message>
        <source>%1 бывает только с %2</source>
        <translation>%1 goes only with %2</translation>
    </message>
    <message>
        <source>PDF пишется только в файл</source>
        <translation>a PDF is written to a file only</translation>
    </message>
    <message>
        <source>папка &quot;%1&quot; недоступна: %2</source>
        <translation>the folder &quot;%1&quot; cannot be used: %2</translation>
    </message>
    <message>
        <source>%1: записано</source>
        <translation>%1: written</translation>
    </message>
    <message>
        <source>%1: запись не удалась: %2</source>
        <translation>%1: the write failed: %2</translation>
    </message>
    <message>
        <source>стандартный вывод</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>база не прочитана: %1</source>
        <translation>the base could not be read: %1</translation>
    </message>
    <message>
        <source>в папке нет базы знаний (файлов &quot;%1&quot; и &quot;%2&quot;)</source>
        <translation>the folder holds no knowledge base (the files &quot;%1&quot; and &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>файл CSV</source>
        <translation>the CSV file</translation>
    </message>
    <message>
        <source>чтобы всё же оставить базу без объектов, добавьте --allow-empty</source>
        <translation>to leave the base with no objects all the same, add --allow-empty</translation>
    </message>
    <message>
        <source>ничего не записано</source>
        <translation>nothing written</translation>
    </message>
    <message>
        <source>файл не прочитан: %1</source>
        <translation>the file could not be read: %1</translation>
    </message>
    <message>
        <source>стандартный ввод</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>папка не создана: %1</source>
        <translation>the folder could not be made: %1</translation>
    </message>
    <message>
        <source>файл базы вопросов изменился во время импорта</source>
        <translation>the questions file changed during the import</translation>
    </message>
    <message>
        <source>файл базы объектов изменился во время импорта</source>
        <translation>the objects file changed during the import</translation>
    </message>
    <message>
        <source>ничего не записано: %1</source>
        <translation>nothing written: %1</translation>
    </message>
    <message>
        <source>импортировано объектов: %1 (всего в базе: %2)</source>
        <translation>objects imported: %1 (in the base now: %2)</translation>
    </message>
    <message>
        <source>импортировано объектов: %1</source>
        <translation>objects imported: %1</translation>
    </message>
    <message>
        <source>%1 в новую папку %2</source>
        <translation>%1 into the new folder %2</translation>
    </message>
    <message>
        <source>%1 в папку %2</source>
        <translation>%1 into the folder %2</translation>
    </message>
    <message>
        <source>; прежний файл объектов сохранён как &quot;%1&quot;</source>
        <translation>; the former objects file is kept as &quot;%1&quot;</translation>
    </message>
    <message>
        <source>; вопросы взяты из заголовка</source>
        <translation>; the questions are taken from the header</translation>
    </message>
    <message>
        <source>; имя базы «%1» — по имени файла</source>
        <translation>; the base is named “%1” after the file</translation>
    </message>
    <message>
        <source>; в базе не осталось объектов</source>
        <translation>; the base has no objects left</translation>
    </message>
    <message>
        <source>объекты и вопросы</source>
        <translation>the objects and questions</translation>
    </message>
    <message>
        <source>объекты</source>
        <translation>the objects</translation>
    </message>
    <message>
        <source>файл PDF</source>
        <translation>the PDF file</translation>
    </message>
    <message>
        <source>ключ (PDF)</source>
        <translation>the key (PDF)</translation>
    </message>
    <message>
        <source>ключ (текст)</source>
        <translation>the key (text)</translation>
    </message>
    <message>
        <source>веб-страница</source>
        <translation>the web page</translation>
    </message>
    <message>
        <source>прерванное изменение базы не завершено: %1</source>
        <translation>an interrupted change of the base is not finished: %1</translation>
    </message>
    <message>
        <source>не удалось проверить, не осталось ли в папке прерванного изменения базы: %1</source>
        <translation>could not check whether the folder holds an interrupted change of the base: %1</translation>
    </message>
    <message>
        <source>прерванное изменение базы завершено</source>
        <translation>an interrupted change of the base is finished</translation>
    </message>
    <message>
        <source>ошибка программы, ничего не записано: %1</source>
        <translation>an error of the program, nothing written: %1</translation>
    </message>
    <message>
        <source>Add objects from a table: a spreadsheet (.ods, .xlsx: its first sheet) or a CSV table (&quot;-&quot;: from standard input).</source>
        <translation>Add objects from a table: a spreadsheet (.ods, .xlsx: its first sheet) or a CSV table (&quot;-&quot;: from standard input).</translation>
    </message>
    <message>
        <source>With --import-csv: whether the table&apos;s first row is its header (a name cell and five questions): yes, no, or auto (the default: yes when its first cell is &quot;имя&quot;, or when none of its cells is repeated in it or met again below it in its column).</source>
        <translation>With --import-csv: whether the table&apos;s first row is its header (a name cell and five questions): yes, no, or auto (the default: yes when its first cell is &quot;имя&quot;, or when none of its cells is repeated in it or met again below it in its column).</translation>
    </message>
    <message>
        <source>With --import-csv: the base&apos;s name. Without it a base that has no name takes the table file&apos;s name without its extension.</source>
        <translation>With --import-csv: the base&apos;s name. Without it a base that has no name takes the table file&apos;s name without its extension.</translation>
    </message>
    <message>
        <source>--header бывает yes, no или auto, а не %1</source>
        <translation>--header is yes, no or auto, not %1</translation>
    </message>
    <message>
        <source>прочитана база, какой она была до прерванного изменения</source>
        <translation>the base is read as it was before the interrupted change</translation>
    </message>
    <message>
        <source>; первая строка — заголовок</source>
        <translation>; the first row is the header</translation>
    </message>
    <message>
        <source>; заголовка нет, первая строка — объект</source>
        <translation>; no header, the first row is an object</translation>
    </message>
    <message>
        <source> (так решено: %1; если это не так, добавьте --header %2)</source>
        <translation> (guessed so because %1; if that is wrong, add --header %2)</translation>
    </message>
    <message>
        <source>; вопросы базы прежние</source>
        <translation>; the base keeps its questions</translation>
    </message>
    <message>
        <source>%1: больше %2 МБ, а таблица в 30 объектов столько не занимает: файл не прочитан, ничего не записано</source>
        <translation>%1: more than %2 MB, which no table of 30 objects takes: the file is not read, nothing written</translation>
    </message>
    <message>
        <source>%1: это файл базы знаний; экспорт не пишется поверх базы: ничего не записано</source>
        <translation>%1: this is a file of the knowledge base; an export is never written over the base: nothing written</translation>
    </message>
    <message>
        <source>PDF не записан: Qt не загрузил модуль, которым программа раскладывает текст без экрана (платформу offscreen): %1</source>
        <translation>the PDF is not written: Qt did not load the module the program lays out text with where there is no screen (the offscreen platform): %1</translation>
    </message>
    <message>
        <source>For --export-pdf, --export-key (PDF) and --export-html: whether each object&apos;s picture (from the folder &quot;изображения&quot;) is shown; yes by default when there are any.</source>
        <translation>For --export-pdf, --export-key (PDF) and --export-html: whether each object&apos;s picture (from the folder &quot;изображения&quot;) is shown; yes by default when there are any.</translation>
    </message>
    <message>
        <source>--pictures бывает yes или no, а не %1</source>
        <translation>--pictures is yes or no, not %1</translation>
    </message>
    <message>
        <source>%1 бывает только с %2 и %3</source>
        <translation>%1 goes only with %2 and %3</translation>
    </message>
    <message>
        <source>веб-страница занимает %1 МБ: на телефоне с медленной связью она будет долго открываться</source>
        <translation>the web page takes %1 MB: on a phone with a slow connection it will be slow to open</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Квирлон</source>
        <translation>Kvirlon</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1 GiB</translation>
    </message>
    <message>
        <source>%1 TiB</source>
        <translation>%1 TiB</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Наложить мои изменения на новую версию</source>
        <translation>Put my changes on the new version</translation>
    </message>
    <message>
        <source>Сохранить как новую базу…</source>
        <translation>Save as a new base…</translation>
    </message>
    <message>
        <source>Прочитать заново</source>
        <translation>Read it again</translation>
    </message>
    <message>
        <source>Не напечатано: принтер не принял страницы (проверьте, включён ли он и есть ли доступ к нему)</source>
        <translation>Not printed: the printer did not take the pages (check that it is on and can be reached)</translation>
    </message>
    <message>
        <source>Печать недоступна: %1</source>
        <translation>Printing is not available: %1</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>Показать в папке</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>стандартный ввод</source>
        <translation>standard input</translation>
    </message>
</context>
<context>
    <name>FileImportPreview</name>
    <message>
        <source>запятая</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>табуляция</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>точка с запятой</source>
        <translation>semicolon</translation>
    </message>
    <message>
        <source>в файле найдено: %1, разделитель — %2</source>
        <translation>found in the file: %1, the separator a %2</translation>
    </message>
    <message>
        <source>С такой кодировкой и разделителем файл не читается как таблица.</source>
        <translation>With this encoding and separator the file does not read as a table.</translation>
    </message>
    <message>
        <source>Похоже, первая строка — заголовок: %1.</source>
        <translation>The first row seems to be the header: %1.</translation>
    </message>
    <message>
        <source>Похоже, первая строка — объект: %1.</source>
        <translation>The first row seems to be an object: %1.</translation>
    </message>
    <message>
        <source>(нет заголовка: первая строка — объект)</source>
        <translation>(no header: the first row is an object)</translation>
    </message>
    <message>
        <source>(заголовок нельзя взять в вопросы: %1)</source>
        <translation>(the header cannot be taken for the questions: %1)</translation>
    </message>
    <message>
        <source>Из файла войдёт объектов: %1, всего в таблице их станет %2.</source>
        <translation>Objects to come in from the file: %1; the table will then hold %2.</translation>
    </message>
    <message>
        <source>Вопросы будут взяты из заголовка.</source>
        <translation>The questions will be taken from the header.</translation>
    </message>
    <message>
        <source>Отмеченные ячейки (%1) войдут в таблицу отмеченными: исправьте их там.</source>
        <translation>The marked cells (%1) come into the table marked: correct them there.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Руководство пользователя — Квирлон</source>
        <translation>User&apos;s guide — Kvirlon</translation>
    </message>
    <message>
        <source>&amp;Найти:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>найти в руководстве</source>
        <translation>find in the guide</translation>
    </message>
    <message>
        <source>&amp;Далее</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Ранее</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>содержание</source>
        <translation>contents</translation>
    </message>
    <message>
        <source>руководство</source>
        <translation>guide</translation>
    </message>
    <message>
        <source>Не найдено: «%1»</source>
        <translation>Not found: “%1”</translation>
    </message>
    <message>
        <source>Руководство не найдено: программа установлена не полностью</source>
        <translation>The guide was not found: the program is not fully installed</translation>
    </message>
</context>
<context>
    <name>ImportPreviewDialog</name>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>attribute %1</translation>
    </message>
    <message>
        <source>Импорт из таблицы «%1»</source>
        <translation>Import from the table “%1”</translation>
    </message>
    <message>
        <source>&amp;Кодировка:</source>
        <translation>&amp;Encoding:</translation>
    </message>
    <message>
        <source>Кодировка</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>&amp;Разделитель:</source>
        <translation>&amp;Separator:</translation>
    </message>
    <message>
        <source>точка с запятой ( ; )</source>
        <translation>semicolon ( ; )</translation>
    </message>
    <message>
        <source>запятая ( , )</source>
        <translation>comma ( , )</translation>
    </message>
    <message>
        <source>табуляция</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>Разделитель</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>&amp;Первая строка — заголовок</source>
        <translation>The first row is the &amp;header</translation>
    </message>
    <message>
        <source>Заголовок файла:</source>
        <translation>The file&apos;s header:</translation>
    </message>
    <message>
        <source>Заголовок файла</source>
        <translation>The file&apos;s header</translation>
    </message>
    <message>
        <source>Взять &amp;вопросы из заголовка</source>
        <translation>Take the &amp;questions from the header</translation>
    </message>
    <message>
        <source>&amp;Добавить в конец таблицы</source>
        <translation>&amp;Add at the end of the table</translation>
    </message>
    <message>
        <source>&amp;Заменить объекты таблицы</source>
        <translation>&amp;Replace the table&apos;s objects</translation>
    </message>
    <message>
        <source>Строки, как их получит таблица:</source>
        <translation>The rows as the table will get them:</translation>
    </message>
    <message>
        <source>Строки, как их получит таблица</source>
        <translation>The rows as the table will get them</translation>
    </message>
    <message>
        <source>Не принято</source>
        <translation>Not accepted</translation>
    </message>
    <message>
        <source>&amp;Импортировать</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>№%1</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>Не принято:</source>
        <translation>Not accepted:</translation>
    </message>
</context>
<context>
    <name>Key</name>
    <message>
        <source>(без имени, строка %1)</source>
        <translation>(no name, row %1)</translation>
    </message>
    <message>
        <source>%1 (строка %2)</source>
        <translation>%1 (row %2)</translation>
    </message>
    <message>
        <source>атрибут №%1 (вопроса нет)</source>
        <translation>attribute %1 (no question)</translation>
    </message>
    <message>
        <source>%1 (вопрос %2)</source>
        <translation>%1 (question %2)</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>attribute %1</translation>
    </message>
    <message>
        <source>атрибут №%1 («%2»)</source>
        <translation>attribute %1 (“%2”)</translation>
    </message>
    <message>
        <source>не различаются: %1 (атрибут №%2 пуст у всех)</source>
        <translation>not told apart: %1 (attribute %2 empty for all)</translation>
    </message>
    <message>
        <source>не различаются: %1</source>
        <translation>not told apart: %1</translation>
    </message>
    <message>
        <source>к шагу %1</source>
        <translation>to step %1</translation>
    </message>
    <message>
        <source>Ключ для определения объектов</source>
        <translation>Identification key</translation>
    </message>
    <message>
        <source>База знаний без имени.</source>
        <translation>A knowledge base without a name.</translation>
    </message>
    <message>
        <source>База знаний «%1».</source>
        <translation>The knowledge base “%1”.</translation>
    </message>
    <message>
        <source>Начните с шага 1. Выберите ответ на вопрос шага: он ведёт к другому шагу или называет объект. Вопросы идут в порядке консультации; вопрос, на который у всех оставшихся объектов один и тот же ответ, пропущен.</source>
        <translation>Start at step 1. Choose the answer to the step&apos;s question: it leads to another step or names the object. The questions come in the consultation&apos;s order; a question to which all the objects left give the same answer is left out.</translation>
    </message>
    <message>
        <source>В базе один объект, вопросы не нужны: %1.</source>
        <translation>The base has one object, no question is needed: %1.</translation>
    </message>
    <message>
        <source>Вопросы не различают объекты базы: %1.</source>
        <translation>The questions do not tell the base&apos;s objects apart: %1.</translation>
    </message>
    <message>
        <source>В базе нет объектов.</source>
        <translation>The base has no objects.</translation>
    </message>
    <message>
        <source>Консультация не показывает ни одного объекта базы.</source>
        <translation>The consultation lists none of the base&apos;s objects.</translation>
    </message>
    <message>
        <source>Шаг %1 (из шага %2). %3</source>
        <translation>Step %1 (from step %2). %3</translation>
    </message>
    <message>
        <source>Шаг %1. %2</source>
        <translation>Step %1. %2</translation>
    </message>
    <message>
        <source>Не определяются по ключу</source>
        <translation>Not identified by the key</translation>
    </message>
    <message>
        <source>%1: %2 пуст, а пустого ответа консультация не предлагает — этот объект она не показывает никогда.</source>
        <translation>%1: %2 is empty, and the consultation offers no empty answer — it never lists this object.</translation>
    </message>
    <message>
        <source>%1: %2 пуст, а пустого ответа консультация не предлагает: на шаге %3 для него нет ответа, а после вопроса %4 он показан только вместе с: %5.</source>
        <translation>%1: %2 is empty, and the consultation offers no empty answer: at step %3 it has no answer, and after question %4 it is listed only together with: %5.</translation>
    </message>
    <message>
        <source>Объекты и шаги к ним</source>
        <translation>The objects and the steps to them</translation>
    </message>
    <message>
        <source>шаг %1 — ответа нет (атрибут №%2 пуст)</source>
        <translation>step %1 — no answer (attribute %2 empty)</translation>
    </message>
    <message>
        <source>шаг %1 — %2</source>
        <translation>step %1 — %2</translation>
    </message>
    <message>
        <source>не различается с: %1 (атрибут №%2 пуст у всех)</source>
        <translation>not told apart from: %1 (attribute %2 empty for all)</translation>
    </message>
    <message>
        <source>не различается с: %1</source>
        <translation>not told apart from: %1</translation>
    </message>
    <message>
        <source>вопросы не нужны</source>
        <translation>no question needed</translation>
    </message>
    <message>
        <source>не определяется (атрибут №1 пуст)</source>
        <translation>not identified (attribute 1 empty)</translation>
    </message>
</context>
<context>
    <name>Matching</name>
    <message>
        <source>Объекты, удовлетворяющие таким условиям не найдены!</source>
        <translation>No objects meet these conditions!</translation>
    </message>
</context>
<context>
    <name>ObjectsModel</name>
    <message>
        <source>консультация ни разу не показывает этот объект одним</source>
        <translation>the consultation never lists this object alone</translation>
    </message>
    <message>
        <source>после вопроса %1 консультация показывает только его</source>
        <translation>after question %1 the consultation lists it alone</translation>
    </message>
    <message>
        <source>пустое поле: заполните его перед сохранением</source>
        <translation>empty field: fill it in before saving</translation>
    </message>
    <message>
        <source>изменено, не сохранено</source>
        <translation>changed, not saved</translation>
    </message>
    <message>
        <source>один после
вопроса</source>
        <translation>alone after
question</translation>
    </message>
    <message>
        <source>После какого вопроса консультация показывает только этот объект</source>
        <translation>After which question the consultation lists this object alone</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>attribute %1</translation>
    </message>
    <message>
        <source>Поле не может быть пустым: прежний текст оставлен.</source>
        <translation>A field cannot be empty: the former text is kept.</translation>
    </message>
    <message>
        <source>В тексте есть знак, которого нет в кодировке Windows-1251: прежний текст оставлен.</source>
        <translation>The text has a sign that Windows-1251 does not have: the former text is kept.</translation>
    </message>
    <message>
        <source>есть картинка</source>
        <translation>has a picture</translation>
    </message>
    <message>
        <source>нет картинки</source>
        <translation>no picture</translation>
    </message>
    <message>
        <source>картинка изменена, не сохранена</source>
        <translation>picture changed, not saved</translation>
    </message>
    <message>
        <source>картинка убрана, не сохранено</source>
        <translation>picture removed, not saved</translation>
    </message>
    <message>
        <source>нет картинки: перетащите сюда файл или вставьте картинку</source>
        <translation>no picture: drop a file here or paste a picture</translation>
    </message>
    <message>
        <source>картинка</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>Картинка объекта (из папки «%1»)</source>
        <translation>The object&apos;s picture (from the folder “%1”)</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>«%1»: это не картинка JPEG, PNG или WebP (или файл повреждён)</source>
        <translation>“%1”: this is not a JPEG, PNG or WebP picture (or the file is damaged)</translation>
    </message>
    <message>
        <source>«%1»: картинка повреждена, её размер не прочитать</source>
        <translation>“%1”: the picture is damaged, its size cannot be read</translation>
    </message>
    <message>
        <source>«%1»: картинка слишком велика (%2×%3 точек, больше %4 миллионов): уменьшите её в графическом редакторе</source>
        <translation>“%1”: the picture is too large (%2×%3 pixels, more than %4 million): make it smaller in an image editor</translation>
    </message>
    <message>
        <source>«%1»: картинка повреждена и не прочитана</source>
        <translation>“%1”: the picture is damaged and was not read</translation>
    </message>
    <message>
        <source>В буфере обмена нет картинки</source>
        <translation>The clipboard holds no picture</translation>
    </message>
    <message>
        <source>Картинка слишком велика (%1×%2 точек)</source>
        <translation>The picture is too large (%1×%2 pixels)</translation>
    </message>
    <message>
        <source>Картинку не удалось записать как JPEG</source>
        <translation>The picture could not be written as JPEG</translation>
    </message>
    <message>
        <source>«%1»: файл больше %2 МБ — это не картинка для базы</source>
        <translation>“%1”: the file is larger than %2 MB — not a picture for a base</translation>
    </message>
    <message>
        <source>«%1»: файл не прочитан: %2</source>
        <translation>“%1”: the file could not be read: %2</translation>
    </message>
    <message>
        <source>«%1»: файл больше %2 МБ, картинка не прочитана</source>
        <translation>“%1”: the file is larger than %2 MB, the picture is not read</translation>
    </message>
</context>
<context>
    <name>PrintModule</name>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>страницы</source>
        <translation>pages</translation>
    </message>
    <message>
        <source>в PDF…</source>
        <translation>to PDF…</translation>
    </message>
    <message>
        <source>печать…</source>
        <translation>print…</translation>
    </message>
    <message>
        <source>крупнее</source>
        <translation>larger</translation>
    </message>
    <message>
        <source>мельче</source>
        <translation>smaller</translation>
    </message>
    <message>
        <source>закрыть</source>
        <translation>close</translation>
    </message>
    <message>
        <source>с картинками</source>
        <translation>with pictures</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>в строке %1 ячеек вместо 6</source>
        <translation>cells in the row: %1 instead of 6</translation>
    </message>
    <message>
        <source>в строке %1 ячейка вместо 6</source>
        <translation>cells in the row: %1 instead of 6</translation>
    </message>
    <message>
        <source>в строке %1 ячейки вместо 6</source>
        <translation>cells in the row: %1 instead of 6</translation>
    </message>
    <message>
        <source>ячейка «имя»</source>
        <translation>the name cell</translation>
    </message>
    <message>
        <source>вопрос для атрибута №%1</source>
        <translation>the question for attribute %1</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>attribute %1</translation>
    </message>
    <message>
        <source>строка %1 файла</source>
        <translation>line %1 of the file</translation>
    </message>
    <message>
        <source>объект №%1</source>
        <translation>object No. %1</translation>
    </message>
    <message>
        <source>больше 100 знаков</source>
        <translation>more than 100 characters</translation>
    </message>
    <message>
        <source>меньше 6 ячеек в строке</source>
        <translation>fewer than 6 cells in the row</translation>
    </message>
    <message>
        <source>больше 6 ячеек в строке</source>
        <translation>more than 6 cells in the row</translation>
    </message>
    <message>
        <source>в базе не может быть больше 30 объектов: строки не помещаются</source>
        <translation>a base cannot hold more than 30 objects: the rows do not fit</translation>
    </message>
    <message>
        <source>файл в кодировке UTF-16: сохраните таблицу в UTF-8 или Windows-1251</source>
        <translation>the file is in UTF-16: save the table in UTF-8 or Windows-1251</translation>
    </message>
    <message>
        <source>кавычка посреди ячейки (ячейку с кавычками берут в кавычки целиком, а кавычки внутри неё удваивают; пробелов перед открывающей кавычкой не ставят)</source>
        <translation>a quote inside a cell (a cell with quotes is enclosed in quotes as a whole, and the quotes inside it are doubled; no blank goes before the opening quote)</translation>
    </message>
    <message>
        <source>кавычка открыта и не закрыта до конца файла</source>
        <translation>a quote is opened and not closed before the end of the file</translation>
    </message>
    <message>
        <source>пустая ячейка</source>
        <translation>empty cell</translation>
    </message>
    <message>
        <source>перевод строки внутри ячейки</source>
        <translation>a line break inside a cell</translation>
    </message>
    <message>
        <source>больше 100 знаков (%1)</source>
        <translation>more than 100 characters (%1)</translation>
    </message>
    <message>
        <source>знак, которого нет в кодировке Windows-1251</source>
        <translation>a sign that Windows-1251 does not have</translation>
    </message>
    <message>
        <source>знак с кодом 0x98, которого нет в кодировке Windows-1251</source>
        <translation>a sign with the code 0x98, which Windows-1251 does not have</translation>
    </message>
    <message>
        <source>байты, которые не читаются как UTF-8, а файл помечен как UTF-8</source>
        <translation>bytes that do not read as UTF-8 in a file marked as UTF-8</translation>
    </message>
    <message>
        <source>в базе не может быть больше 30 объектов: не помещаются эта строка и ещё %1 после неё</source>
        <translation>a base cannot hold more than 30 objects: this row and %1 more after it do not fit</translation>
    </message>
    <message>
        <source>в базе не может быть больше 30 объектов: строка не помещается</source>
        <translation>a base cannot hold more than 30 objects: the row does not fit</translation>
    </message>
    <message>
        <source>в файле нет заголовка («имя» и пять вопросов), а вопросы просили взять из него</source>
        <translation>the file has no header (the name cell and five questions), and the questions were to be taken from it</translation>
    </message>
    <message>
        <source>в файле нет ни одной строки с объектом: импортировать нечего</source>
        <translation>the file has no row with an object: there is nothing to import</translation>
    </message>
    <message>
        <source>после импорта в базе не останется ни одного объекта</source>
        <translation>after the import the base would have no objects</translation>
    </message>
    <message>
        <source>строка %1 файла (заголовок)</source>
        <translation>line %1 of the file (the header)</translation>
    </message>
    <message>
        <source>№%1</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>объекты %1</source>
        <translation>objects %1</translation>
    </message>
    <message>
        <source>строки файла %1</source>
        <translation>lines of the file %1</translation>
    </message>
    <message>
        <source>Сохраните таблицу в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»</source>
        <translation>Save the table in LibreOffice or Excel as .ods, .xlsx or “Text CSV”</translation>
    </message>
    <message>
        <source>строка %1 таблицы</source>
        <translation>row %1 of the table</translation>
    </message>
    <message>
        <source>ячейка %1</source>
        <translation>cell %1</translation>
    </message>
    <message>
        <source>это не таблица, которую можно прочитать (не .ods, не .xlsx и не текст CSV). %1</source>
        <translation>this is not a table that can be read (not .ods, not .xlsx and not CSV text). %1</translation>
    </message>
    <message>
        <source>файл в старом формате Excel (.xls), его прочитать нельзя. %1</source>
        <translation>the file is in the old Excel format (.xls), which cannot be read. %1</translation>
    </message>
    <message>
        <source>это архив, но не таблица .ods или .xlsx (может быть, документ или презентация). %1</source>
        <translation>this is an archive, but not an .ods or .xlsx table (perhaps a document or a presentation). %1</translation>
    </message>
    <message>
        <source>файл таблицы повреждён: его не удалось распаковать и прочитать. Откройте его в LibreOffice или Excel: если он откроется, сохраните его заново</source>
        <translation>the table file is damaged: it could not be unpacked and read. Open it in LibreOffice or Excel: if it opens, save it anew</translation>
    </message>
    <message>
        <source>таблица защищена паролем. Откройте её в LibreOffice или Excel и сохраните без пароля</source>
        <translation>the table is protected by a password. Open it in LibreOffice or Excel and save it without the password</translation>
    </message>
    <message>
        <source>в архиве таблицы больше %1 МБ данных: так много в таблице базы (не больше 30 объектов) не бывает, файл не прочитан</source>
        <translation>the table&apos;s archive holds more than %1 MB of data: a base&apos;s table (of 30 objects at most) never holds so much, the file is not read</translation>
    </message>
    <message>
        <source>на первом листе больше %1 заполненных ячеек: в базе их не больше 186 (30 объектов по 6 ячеек), файл не прочитан. Скопируйте объекты базы в отдельную таблицу</source>
        <translation>the first sheet has more than %1 filled cells: a base has 186 at most (30 objects of 6 cells), the file is not read. Copy the base&apos;s objects into a table of their own</translation>
    </message>
    <message>
        <source>в книге нет ни одного листа</source>
        <translation>the workbook has no sheet</translation>
    </message>
    <message>
        <source>формула сохранена без значения (так пишут таблицы программы, а не LibreOffice и Excel): откройте таблицу в LibreOffice или Excel и сохраните её</source>
        <translation>a formula is saved without its value (as programs write tables, unlike LibreOffice and Excel): open the table in LibreOffice or Excel and save it</translation>
    </message>
    <message>
        <source>в файле смешаны кодировки: другие строки в UTF-8, а эта нет (она, похоже, в Windows-1251); сохраните таблицу целиком в одной кодировке</source>
        <translation>the file mixes encodings: other lines are in UTF-8, this one is not (it seems to be in Windows-1251); save the whole table in one encoding</translation>
    </message>
    <message>
        <source>ячейка %1 (заголовок, %2)</source>
        <translation>cell %1 (the header, %2)</translation>
    </message>
    <message>
        <source>ячейка %1 (%2)</source>
        <translation>cell %1 (%2)</translation>
    </message>
    <message>
        <source>строка %1 таблицы (заголовок)</source>
        <translation>row %1 of the table (the header)</translation>
    </message>
    <message>
        <source>строки таблицы %1</source>
        <translation>rows of the table %1</translation>
    </message>
    <message>
        <source>в файле нет ни одной строки</source>
        <translation>the file has no rows</translation>
    </message>
    <message>
        <source>в первой ячейке «имя»</source>
        <translation>the first cell is “имя”</translation>
    </message>
    <message>
        <source>в файле одна строка, сравнить её не с чем</source>
        <translation>the file has one row, nothing to compare it with</translation>
    </message>
    <message>
        <source>ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце</source>
        <translation>none of its cells is repeated in it or below it in its column</translation>
    </message>
    <message>
        <source>в ней две пустые ячейки (столбцы %2 и %3)</source>
        <translation>it has two empty cells (columns %2 and %3)</translation>
    </message>
    <message>
        <source>в ней дважды «%1» (столбцы %2 и %3)</source>
        <translation>it holds “%1” twice (columns %2 and %3)</translation>
    </message>
    <message>
        <source>пустая ячейка из столбца %2 есть и ниже, в строке %3</source>
        <translation>an empty cell of column %2 is met below too, in row %3</translation>
    </message>
    <message>
        <source>«%1» из столбца %2 есть и ниже, в строке %3</source>
        <translation>“%1” of column %2 is met below too, in row %3</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>стр. %1 из %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Квирлон</source>
        <translation>Kvirlon</translation>
    </message>
    <message>
        <source>(база без имени)</source>
        <translation>(a base without a name)</translation>
    </message>
    <message>
        <source>Вопросы</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>(вопроса нет)</source>
        <translation>(no question)</translation>
    </message>
    <message>
        <source>Объекты (%1)</source>
        <translation>Objects (%1)</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>attribute %1</translation>
    </message>
    <message>
        <source>Ключ для определения объектов — %1</source>
        <translation>Identification key — %1</translation>
    </message>
</context>
<context>
    <name>SaveResult</name>
    <message>
        <source>База знаний без имени</source>
        <translation>A knowledge base without a name</translation>
    </message>
    <message>
        <source>База знаний: «%1»</source>
        <translation>Knowledge base: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Ответов ещё нет.</source>
        <translation>No answers yet.</translation>
    </message>
    <message>
        <source>Ответы:</source>
        <translation>Answers:</translation>
    </message>
    <message>
        <source>%1. %2 — %3</source>
        <translation>%1. %2 - %3</translation>
    </message>
    <message>
        <source>Сохранить результат?</source>
        <translation>Save the result</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>результат теста</source>
        <translation>test result</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Cannot create the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует. Заменить его?</source>
        <translation>The file &quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>Результат записан в файл &quot;%1&quot;</source>
        <translation>The result was written to the file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>The file could not be written</translation>
    </message>
    <message>
        <source>Результат работы экспертной системы сохранен %1</source>
        <translation>The expert system&apos;s result is saved in the file %1</translation>
    </message>
</context>
<context>
    <name>StartWindow</name>
    <message>
        <source>Квирлон — выбор базы знаний</source>
        <translation>Kvirlon — choose a knowledge base</translation>
    </message>
    <message>
        <source>Баз знаний, открытых раньше, нет. Откройте базу в папке, создайте новую или начните с примера.</source>
        <translation>No knowledge base has been opened before. Open a base in a folder, make a new one or start with the sample.</translation>
    </message>
    <message>
        <source>&amp;Недавние базы знаний:</source>
        <translation>&amp;Recent knowledge bases:</translation>
    </message>
    <message>
        <source>недавние базы знаний</source>
        <translation>recent knowledge bases</translation>
    </message>
    <message>
        <source>(без имени)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Открыть &amp;базу…</source>
        <translation>Open a &amp;base…</translation>
    </message>
    <message>
        <source>Новая б&amp;аза…</source>
        <translation>&amp;New base…</translation>
    </message>
    <message>
        <source>&amp;Пример</source>
        <translation>&amp;Sample</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Р&amp;уководство</source>
        <translation>&amp;Guide</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <source>файл не открыт</source>
        <translation>the file is not open</translation>
    </message>
    <message>
        <source>файл кончился раньше записи</source>
        <translation>the file ended before the record did</translation>
    </message>
    <message>
        <source>запись прервана</source>
        <translation>the write was cut short</translation>
    </message>
    <message>
        <source>файлу не назначено имя</source>
        <translation>the file was given no name</translation>
    </message>
    <message>
        <source>в базе уже 30 объектов</source>
        <translation>the base already holds 30 objects</translation>
    </message>
    <message>
        <source>файл изменился после того, как его прочли (его изменила другая программа или окно)</source>
        <translation>the file changed after it was read (another program or window changed it)</translation>
    </message>
    <message>
        <source>базу сейчас изменяет другая программа (или другое окно Квирлона): попробуйте ещё раз</source>
        <translation>another program (or another window of Kvirlon) is changing the base now: try again</translation>
    </message>
    <message>
        <source>прерванное изменение базы не завершено: после него файл базы изменила другая программа</source>
        <translation>an interrupted change of the base is not finished: another program changed a file of the base after it</translation>
    </message>
    <message>
        <source>ошибка %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>%1 не до конца (%2): изменение принято, и следующее открытие базы его завершит</source>
        <translation>%1 in part (%2): the change is accepted, and the next opening of the base finishes it</translation>
    </message>
    <message>
        <source>%1, но система не подтвердила, что записанное сохранено на диске (%2): при сбое питания изменение может пропасть</source>
        <translation>%1, but the system did not confirm that it reached the disk (%2): a power failure may lose the change</translation>
    </message>
    <message>
        <source>файловая система, на которой лежит папка «%1», смонтирована только для чтения</source>
        <translation>the file system that holds the folder “%1” is mounted read-only</translation>
    </message>
    <message>
        <source>нет права записи в папку «%1»</source>
        <translation>no permission to write to the folder “%1”</translation>
    </message>
    <message>
        <source>нет права записи в файл «%1»</source>
        <translation>no permission to write to the file “%1”</translation>
    </message>
    <message>
        <source>не открылось преобразование текста из %1 в %2: %3</source>
        <translation>the text conversion from %1 to %2 could not be opened: %3</translation>
    </message>
    <message>
        <source>это не обычный файл, а символическая ссылка, устройство, канал или сокет: Квирлон такой файл не открывает и ничего в него не пишет</source>
        <translation>this is not a regular file but a symbolic link, a device, a pipe or a socket: Kvirlon neither opens such a file nor writes anything into it</translation>
    </message>
    <message>
        <source>база открыта только для чтения: изменения не записать</source>
        <translation>the base is open for reading only: no change can be written</translation>
    </message>
    <message>
        <source>журнал прерванного изменения базы повреждён: Квирлон не завершает изменение и не удаляет его файлы (что делать, скажет kvirlon --check)</source>
        <translation>the journal of an interrupted change of the base is damaged: Kvirlon neither finishes the change nor deletes its files (kvirlon --check tells what to do)</translation>
    </message>
    <message>
        <source>файл прерванного изменения базы не такой, каким его записали: Квирлон не завершает изменение и не удаляет его файлы (что делать, скажет kvirlon --check)</source>
        <translation>a file of an interrupted change of the base is not as it was written: Kvirlon neither finishes the change nor deletes its files (kvirlon --check tells what to do)</translation>
    </message>
    <message>
        <source>прерванное изменение базы не завершено, а файлы базы уже частью заменены: базу нельзя прочесть, пока изменение не завершит программа, которой разрешена запись в папку (что делать, скажет kvirlon --check)</source>
        <translation>an interrupted change of the base is not finished, and the base&apos;s files are partly replaced already: the base cannot be read until a program that may write the folder finishes the change (kvirlon --check tells what to do)</translation>
    </message>
    <message>
        <source>файл больше, чем может быть файл такого рода: не прочитан</source>
        <translation>the file is larger than a file of its kind can be: not read</translation>
    </message>
    <message>
        <source>папку базы нельзя запереть от других программ (в ней нельзя ни прочесть список файлов, ни создать файл): изменения не записать</source>
        <translation>the base&apos;s folder cannot be locked against other programs (neither its list of files can be read nor a file made in it): no change can be written</translation>
    </message>
    <message>
        <source>не найден шрифт, которым можно написать текст по-русски (нужен, например, DejaVu Sans из пакета fonts-dejavu-core): без него в PDF вместо букв были бы пустые прямоугольники</source>
        <translation>no font was found that can write Russian text (such as DejaVu Sans from the package fonts-dejavu-core): without one the PDF would show empty boxes in place of letters</translation>
    </message>
    <message>
        <source>База открыта только для чтения: %1, изменения не записать</source>
        <translation>The base is open for reading only: %1; no change can be written</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Экспертная система</source>
        <translation>Expert system</translation>
    </message>
    <message>
        <source>Квирлон</source>
        <translation>Kvirlon</translation>
    </message>
    <message>
        <source>для начала работы с экспертной системой нажмите &quot;далее&quot;</source>
        <translation>to begin working with the expert system press &quot;start&quot;</translation>
    </message>
    <message>
        <source>запуск</source>
        <translation>start</translation>
    </message>
    <message>
        <source>далее </source>
        <translation>next</translation>
    </message>
    <message>
        <source>редактор</source>
        <translation>editor</translation>
    </message>
    <message>
        <source>результат</source>
        <translation>result</translation>
    </message>
    <message>
        <source>назад</source>
        <translation>back</translation>
    </message>
    <message>
        <source>стоп</source>
        <translation>stop</translation>
    </message>
    <message>
        <source>сохранить  </source>
        <translation>save</translation>
    </message>
    <message>
        <source>подробный результат</source>
        <translation>detailed result</translation>
    </message>
    <message>
        <source>оболочка экспертных систем</source>
        <translation>an expert system shell</translation>
    </message>
    <message>
        <source>Тест завершен. Сохранить результат?</source>
        <translation>The test is over. Save the result?</translation>
    </message>
    <message>
        <source>( %1 вопрос из 5)</source>
        <translation>(question %1 of 5)</translation>
    </message>
    <message>
        <source>Тест завершен. Сохранить результат и начать заново?</source>
        <translation>The test is over. Save the result and start again?</translation>
    </message>
    <message>
        <source>Файл базы вопросов не найден.Создать новую базу вопросов?</source>
        <translation>The questions file was not found. Create a new questions file?</translation>
    </message>
    <message>
        <source>Ошибка создания файла БД.</source>
        <translation>The base file could not be created.</translation>
    </message>
    <message>
        <source>Подключена база знаний: &quot;%1&quot;</source>
        <translation>Knowledge base: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>В файле базы объектов больше 30 записей: используются только первые 30 объектов, остальные (%1) пропущены.</source>
        <translation>The objects file holds more than 30 records: only the first 30 objects are used, the others (%1) are left out.</translation>
    </message>
    <message>
        <source>База не открыта: %1</source>
        <translation>The base is not opened: %1</translation>
    </message>
    <message>
        <source>Прерванное изменение базы не завершено: %1. Пока его не завершит программа, которой разрешена запись в папку, база открыта такой, какой была до него.</source>
        <translation>An interrupted change of the base is not finished: %1. Until a program that may write the folder finishes it, the base is opened as it was before the change.</translation>
    </message>
    <message>
        <source>Файл базы вопросов не найден. %1</source>
        <translation>The questions file was not found. %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Редактор базы знаний</source>
        <translation>Knowledge base editor</translation>
    </message>
    <message>
        <source>атрибут №1</source>
        <translation>attribute 1</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>атрибут №2</source>
        <translation>attribute 2</translation>
    </message>
    <message>
        <source>атрибут №3</source>
        <translation>attribute 3</translation>
    </message>
    <message>
        <source>атрибут №4</source>
        <translation>attribute 4</translation>
    </message>
    <message>
        <source>атрибут №5</source>
        <translation>attribute 5</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №1</source>
        <translation>question for attribute 1</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №2</source>
        <translation>question for attribute 2</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №3</source>
        <translation>question for attribute 3</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №4</source>
        <translation>question for attribute 4</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №5</source>
        <translation>question for attribute 5</translation>
    </message>
    <message>
        <source>имя базы знаний</source>
        <translation>base name</translation>
    </message>
    <message>
        <source>очистить </source>
        <translation>clear</translation>
    </message>
    <message>
        <source>добавить</source>
        <translation>add</translation>
    </message>
    <message>
        <source>сохранить</source>
        <translation>save</translation>
    </message>
    <message>
        <source>помощь</source>
        <translation>help</translation>
    </message>
    <message>
        <source>таблица…</source>
        <translation>table…</translation>
    </message>
    <message>
        <source>Таблица базы знаний: все объекты сразу, правка, удаление, проверка (Ctrl+T)</source>
        <translation>The knowledge base as a table: all objects at once, editing, deleting, checking (Ctrl+T)</translation>
    </message>
    <message>
        <source>В поле есть знак «�», которого нет в кодировке Windows-1251, поэтому ничего не сохранено. Удалите этот знак или верните полю прежний текст.</source>
        <translation>A field holds the sign “�”, which Windows-1251 does not have, so nothing was saved. Delete this sign or give the field back its former text.</translation>
    </message>
    <message>
        <source>Всего обьектов в базе: %1 (из 30)</source>
        <translation>Objects in the base: %1 (of 30)</translation>
    </message>
    <message>
        <source>база знаний не создана</source>
        <translation>no knowledge base has been made</translation>
    </message>
    <message>
        <source>Текущая база знаний - &quot;%1&quot;</source>
        <translation>Current knowledge base: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>обьект %1 НЕ добавлен в базу данных</source>
        <translation>object %1 was NOT added to the base</translation>
    </message>
    <message>
        <source>Неправильные параметры обьекта.</source>
        <translation>The object is not complete: fill in its name and all five attributes.</translation>
    </message>
    <message>
        <source>В базе уже 30 объектов: больше добавить нельзя.</source>
        <translation>The base already holds 30 objects: no more can be added.</translation>
    </message>
    <message>
        <source>Объект не записан в файл &quot;%1&quot;: %2</source>
        <translation>The object was not written to the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>обьект &quot;%1&quot; добавлен в базу данных</source>
        <translation>object &quot;%1&quot; was added to the base</translation>
    </message>
    <message>
        <source>Неправильно введены вопросы</source>
        <translation>The questions are not complete: fill in the base&apos;s name and all five questions.</translation>
    </message>
    <message>
        <source>База вопросов НЕ обновлена!</source>
        <translation>The questions were NOT saved!</translation>
    </message>
    <message>
        <source>Вопросы не записаны в файл &quot;%1&quot;: %2</source>
        <translation>The questions were not written to the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>База вопросов &quot;%1&quot; обновлена </source>
        <translation>The questions of &quot;%1&quot; are saved</translation>
    </message>
    <message>
        <source>Вопросы записаны в файл &quot;%1&quot;</source>
        <translation>The questions were written to the file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Файл базы данных очищен.Создать новую БД?</source>
        <translation>The objects file was cleared. Create a new, empty one?</translation>
    </message>
    <message>
        <source>Ошибка создания файла БД.</source>
        <translation>The base file could not be created.</translation>
    </message>
    <message>
        <source>Введите имя базы и 5 вопросов, которые будет задавать экспертная система</source>
        <translation>Enter the base&apos;s name and the 5 questions the expert system will ask.</translation>
    </message>
</context>
<context>
    <name>TableCommands</name>
    <message>
        <source>правка ячейки</source>
        <translation>cell edit</translation>
    </message>
    <message>
        <source>удаление строк</source>
        <translation>row deletion</translation>
    </message>
    <message>
        <source>перемещение строки</source>
        <translation>row move</translation>
    </message>
</context>
<context>
    <name>TableWindow</name>
    <message>
        <source>База знаний</source>
        <translation>Knowledge base</translation>
    </message>
    <message>
        <source>имя базы и вопросы</source>
        <translation>base name and questions</translation>
    </message>
    <message>
        <source>&amp;имя базы</source>
        <translation>base &amp;name</translation>
    </message>
    <message>
        <source>имя базы</source>
        <translation>base name</translation>
    </message>
    <message>
        <source>вопрос &amp;1</source>
        <translation>question &amp;1</translation>
    </message>
    <message>
        <source>вопрос 1</source>
        <translation>question 1</translation>
    </message>
    <message>
        <source>вопрос &amp;2</source>
        <translation>question &amp;2</translation>
    </message>
    <message>
        <source>вопрос 2</source>
        <translation>question 2</translation>
    </message>
    <message>
        <source>вопрос &amp;3</source>
        <translation>question &amp;3</translation>
    </message>
    <message>
        <source>вопрос 3</source>
        <translation>question 3</translation>
    </message>
    <message>
        <source>вопрос &amp;4</source>
        <translation>question &amp;4</translation>
    </message>
    <message>
        <source>вопрос 4</source>
        <translation>question 4</translation>
    </message>
    <message>
        <source>вопрос &amp;5</source>
        <translation>question &amp;5</translation>
    </message>
    <message>
        <source>вопрос 5</source>
        <translation>question 5</translation>
    </message>
    <message>
        <source>объекты базы</source>
        <translation>the base&apos;s objects</translation>
    </message>
    <message>
        <source>проверка</source>
        <translation>check</translation>
    </message>
    <message>
        <source>замечания проверки</source>
        <translation>the check&apos;s findings</translation>
    </message>
    <message>
        <source>&amp;Новая база…</source>
        <translation>&amp;New base…</translation>
    </message>
    <message>
        <source>&amp;Открыть базу…</source>
        <translation>&amp;Open base…</translation>
    </message>
    <message>
        <source>Недавние &amp;базы</source>
        <translation>Recent &amp;bases</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Вернуть предыдущую</source>
        <translation>&amp;Restore the previous version</translation>
    </message>
    <message>
        <source>&amp;Импорт таблицы…</source>
        <translation>&amp;Import a table…</translation>
    </message>
    <message>
        <source>&amp;Экспорт CSV…</source>
        <translation>&amp;Export CSV…</translation>
    </message>
    <message>
        <source>В P&amp;DF…</source>
        <translation>As P&amp;DF…</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>&amp;Ключ для печати…</source>
        <translation>Printable &amp;key…</translation>
    </message>
    <message>
        <source>Опубликовать как в&amp;еб-страницу…</source>
        <translation>Publish as a &amp;web page…</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Добавить строку</source>
        <translation>&amp;Add a row</translation>
    </message>
    <message>
        <source>&amp;Копировать строку</source>
        <translation>Dupli&amp;cate the row</translation>
    </message>
    <message>
        <source>&amp;Удалить строки</source>
        <translation>&amp;Delete rows</translation>
    </message>
    <message>
        <source>В&amp;ыше</source>
        <translation>Move u&amp;p</translation>
    </message>
    <message>
        <source>Н&amp;иже</source>
        <translation>Move do&amp;wn</translation>
    </message>
    <message>
        <source>&amp;Имя и вопросы</source>
        <translation>&amp;Name and questions</translation>
    </message>
    <message>
        <source>&amp;Проверка</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;База</source>
        <translation>&amp;Base</translation>
    </message>
    <message>
        <source>основные действия</source>
        <translation>main actions</translation>
    </message>
    <message>
        <source>В поле помещается не больше 100 знаков.</source>
        <translation>A field holds at most 100 characters.</translation>
    </message>
    <message>
        <source>Этого знака нет в кодировке Windows-1251: его нельзя сохранить.</source>
        <translation>Windows-1251 does not have this sign: it cannot be saved.</translation>
    </message>
    <message>
        <source>%1 («%2»)</source>
        <translation>%1 (“%2”)</translation>
    </message>
    <message>
        <source>«%1» — %2</source>
        <translation>“%1” — %2</translation>
    </message>
    <message>
        <source>База не прочитана: %1</source>
        <translation>The base could not be read: %1</translation>
    </message>
    <message>
        <source>%1 записей после первых 30</source>
        <translation>%1 records after the first 30</translation>
    </message>
    <message>
        <source>%1 байт неполной записи в конце</source>
        <translation>%1 bytes of an incomplete record at the end</translation>
    </message>
    <message>
        <source>В файле базы объектов есть то, чего таблица не показывает: %1. При сохранении таблицы это будет удалено (программа спросит).</source>
        <translation>The objects file holds what the table does not show: %1. Saving the table deletes it (the program asks first).</translation>
    </message>
    <message>
        <source>Таблица базы знаний - &quot;%1&quot; (%2)</source>
        <translation>Knowledge base table: &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>В тексте есть знак, которого нет в кодировке Windows-1251: прежний текст оставлен.</source>
        <translation>The text has a sign that Windows-1251 does not have: the former text is kept.</translation>
    </message>
    <message>
        <source>вопрос %1</source>
        <translation>question %1</translation>
    </message>
    <message>
        <source>новая строка</source>
        <translation>new row</translation>
    </message>
    <message>
        <source>копия строки</source>
        <translation>row copy</translation>
    </message>
    <message>
        <source>Удалить строку %1?</source>
        <translation>Delete the row %1?</translation>
    </message>
    <message>
        <source>Удалить строки %1?</source>
        <translation>Delete the rows %1?</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>attribute %1</translation>
    </message>
    <message>
        <source>Объект №%1, %2: %3 Таблица не сохранена.</source>
        <translation>Object No. %1, %2: %3 The table is not saved.</translation>
    </message>
    <message>
        <source>поле пусто.</source>
        <translation>the field is empty.</translation>
    </message>
    <message>
        <source>В файле базы объектов есть то, чего таблица не показывает: %1 записей после первых 30 и %2 байт неполной записи. Сохранение таблицы удалит их (прежний файл останется резервной копией &quot;%3&quot;). Сохранить?</source>
        <translation>The objects file holds what the table does not show: %1 records after the first 30 and %2 bytes of an incomplete record. Saving the table deletes them (the former file stays as the backup &quot;%3&quot;). Save?</translation>
    </message>
    <message>
        <source>Нечего сохранять: таблица не изменена.</source>
        <translation>Nothing to save: the table is not changed.</translation>
    </message>
    <message>
        <source>Нечего сохранять: таблица такая же, как в файлах базы.</source>
        <translation>Nothing to save: the table is the same as the base&apos;s files.</translation>
    </message>
    <message>
        <source>База не сохранена: %1</source>
        <translation>The base is not saved: %1</translation>
    </message>
    <message>
        <source>Сохранено объектов: %1. Прежний файл — &quot;%2&quot;.</source>
        <translation>Objects saved: %1. The former file is &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Сохранены имя базы и вопросы.</source>
        <translation>The base&apos;s name and questions are saved.</translation>
    </message>
    <message>
        <source>База записана</source>
        <translation>The base is written</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; изменился после того, как таблица его прочла (его мог изменить редактор или другая копия программы). Таблица не сохранена. Ваши изменения касаются других объектов: их можно наложить на новую версию и сохранить. Можно сохранить вашу версию как новую базу или прочитать файлы заново (ваши изменения пропадут).</source>
        <translation>The file &quot;%1&quot; changed after the table read it (the editor or another copy of the program may have changed it). The table is not saved. Your changes concern other objects: they can be put on the new version and saved. You can also save your version as a new base or read the files again (your changes are lost then).</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; изменился после того, как таблица его прочла (его мог изменить редактор или другая копия программы). Таблица не сохранена. Ваши изменения и изменения другой программы касаются одних и тех же объектов. Можно сохранить вашу версию как новую базу или прочитать файлы заново (ваши изменения пропадут).</source>
        <translation>The file &quot;%1&quot; changed after the table read it (the editor or another copy of the program may have changed it). The table is not saved. Your changes and those of the other program concern the same objects. You can save your version as a new base or read the files again (your changes are lost then).</translation>
    </message>
    <message>
        <source>Изменения не наложены: файлы базы снова изменились. Сохраните таблицу ещё раз</source>
        <translation>The changes are not put on the new version: the base&apos;s files changed again. Save the table once more</translation>
    </message>
    <message>
        <source>Ваши изменения наложены на новую версию базы: проверьте таблицу и сохраните её.</source>
        <translation>Your changes are put on the new version of the base: check the table and save it.</translation>
    </message>
    <message>
        <source>Сохранить как новую базу: выберите или создайте для неё пустую папку</source>
        <translation>Save as a new base: choose or make an empty folder for it</translation>
    </message>
    <message>
        <source>В папке &quot;%1&quot; уже есть база знаний: выберите пустую папку</source>
        <translation>The folder &quot;%1&quot; already holds a knowledge base: choose an empty folder</translation>
    </message>
    <message>
        <source>Новая база не записана: %1</source>
        <translation>The new base is not written: %1</translation>
    </message>
    <message>
        <source>Новая база записана</source>
        <translation>The new base is written</translation>
    </message>
    <message>
        <source>Вернуть файл базы объектов, каким он был до последнего сохранения таблицы или очистки (&quot;%1&quot;)? Нынешний файл станет резервной копией, так что это можно отменить тем же способом. Несохраненные изменения в таблице будут потеряны.</source>
        <translation>Put back the objects file as it was before the table was last saved or cleared (&quot;%1&quot;)? The present file becomes the backup, so this can be undone the same way. The unsaved changes in the table will be lost.</translation>
    </message>
    <message>
        <source>Вернуть файл базы объектов, каким он был до последнего сохранения таблицы или очистки (&quot;%1&quot;)? Нынешний файл станет резервной копией, так что это можно отменить тем же способом.</source>
        <translation>Put back the objects file as it was before the table was last saved or cleared (&quot;%1&quot;)? The present file becomes the backup, so this can be undone the same way.</translation>
    </message>
    <message>
        <source>Резервной копии базы объектов нет: возвращать нечего.</source>
        <translation>There is no backup of the objects file: nothing to put back.</translation>
    </message>
    <message>
        <source>Предыдущий файл не возвращен: %1</source>
        <translation>The previous file is not put back: %1</translation>
    </message>
    <message>
        <source>Возвращен предыдущий файл базы объектов.</source>
        <translation>The previous objects file is put back.</translation>
    </message>
    <message>
        <source>Предыдущий файл базы объектов возвращен</source>
        <translation>The previous objects file is put back</translation>
    </message>
    <message>
        <source>Импорт объектов из таблицы</source>
        <translation>Import objects from a table</translation>
    </message>
    <message>
        <source>Таблицы (*.csv *.ods *.xlsx)</source>
        <translation>Tables (*.csv *.ods *.xlsx)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Файл не прочитан: %1</source>
        <translation>The file could not be read: %1</translation>
    </message>
    <message>
        <source>Файл не прочитан как таблица: %1</source>
        <translation>The file does not read as a table: %1</translation>
    </message>
    <message>
        <source>импорт из CSV</source>
        <translation>import from CSV</translation>
    </message>
    <message>
        <source>импорт из таблицы ODS</source>
        <translation>import from an ODS table</translation>
    </message>
    <message>
        <source>импорт из таблицы XLSX</source>
        <translation>import from an XLSX table</translation>
    </message>
    <message>
        <source>В файле нет ни одной строки с объектом: после импорта в таблице не останется объектов. Всё равно импортировать?</source>
        <translation>The file has no row with an object: after the import the table will have no objects. Import all the same?</translation>
    </message>
    <message>
        <source>вопросы не взяты из файла:</source>
        <translation>the questions are not taken from the file:</translation>
    </message>
    <message>
        <source>Из файла взято объектов: %1.</source>
        <translation>Objects taken from the file: %1.</translation>
    </message>
    <message>
        <source>Заголовка нет: первая строка файла — объект.</source>
        <translation>No header: the file&apos;s first row is an object.</translation>
    </message>
    <message>
        <source>Первая строка файла — заголовок, вопросы взяты из него.</source>
        <translation>The file&apos;s first row is the header; the questions are taken from it.</translation>
    </message>
    <message>
        <source>Первая строка файла — заголовок, вопросы таблицы прежние.</source>
        <translation>The file&apos;s first row is the header; the table keeps its questions.</translation>
    </message>
    <message>
        <source>Имя базы «%1» — по имени файла.</source>
        <translation>The base is named “%1” after the file.</translation>
    </message>
    <message>
        <source>Сохраните таблицу, чтобы записать их в базу.</source>
        <translation>Save the table to write them into the base.</translation>
    </message>
    <message>
        <source>… и ещё %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>%1 Не принято:
%2
Отмеченные ячейки исправьте в таблице, потом сохраните её.</source>
        <translation>%1 Not accepted:
%2
Correct the marked cells in the table, then save it.</translation>
    </message>
    <message>
        <source>это файл базы знаний, экспорт не пишется поверх базы</source>
        <translation>this is a file of the knowledge base; an export is never written over the base</translation>
    </message>
    <message>
        <source>Записано в &quot;%1&quot;.</source>
        <translation>Written to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Экспорт объектов в таблицу CSV</source>
        <translation>Export the objects as a CSV table</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Таблица CSV не записана: %1</source>
        <translation>The CSV table is not written: %1</translation>
    </message>
    <message>
        <source>База для печати (PDF)</source>
        <translation>The base for printing (PDF)</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>PDF не записан: %1</source>
        <translation>The PDF is not written: %1</translation>
    </message>
    <message>
        <source>Опубликовать как веб-страницу</source>
        <translation>Publish as a web page</translation>
    </message>
    <message>
        <source>Веб-страницы (*.html *.htm)</source>
        <translation>Web pages (*.html *.htm)</translation>
    </message>
    <message>
        <source>Веб-страница не записана: %1</source>
        <translation>The web page is not written: %1</translation>
    </message>
    <message>
        <source>Отправлено на печать.</source>
        <translation>Sent to the printer.</translation>
    </message>
    <message>
        <source>Ключ для печати (PDF)</source>
        <translation>The key for printing (PDF)</translation>
    </message>
    <message>
        <source> — ключ.pdf</source>
        <translation> — key.pdf</translation>
    </message>
    <message>
        <source>Ключ отправлен на печать.</source>
        <translation>The key is sent to the printer.</translation>
    </message>
    <message>
        <source>проверка: замечаний нет</source>
        <translation>check: no findings</translation>
    </message>
    <message>
        <source>проверка: замечаний %1</source>
        <translation>check: findings: %1</translation>
    </message>
    <message>
        <source>Таблица изменена. Сохранить изменения в файлах базы?</source>
        <translation>The table is changed. Save the changes in the base&apos;s files?</translation>
    </message>
    <message>
        <source>&amp;Консультация</source>
        <translation>&amp;Consultation</translation>
    </message>
    <message>
        <source>&amp;Редактор (классический)</source>
        <translation>Classic &amp;editor</translation>
    </message>
    <message>
        <source>&amp;Руководство</source>
        <translation>&amp;Guide</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Таблица изменена, а консультация и редактор работают с базой в файлах. Сохранить изменения сначала? Несохранённые изменения останутся в таблице.</source>
        <translation>The table has changed, and the consultation and the editor work with the base in its files. Save the changes first? Unsaved changes stay in the table.</translation>
    </message>
    <message>
        <source>Картинка из &amp;файла…</source>
        <translation>Picture from &amp;file…</translation>
    </message>
    <message>
        <source>Вст&amp;авить картинку</source>
        <translation>Pas&amp;te picture</translation>
    </message>
    <message>
        <source>У&amp;брать картинку</source>
        <translation>Remo&amp;ve picture</translation>
    </message>
    <message>
        <source>База не сохранена: у объекта с новым именем оказалась бы чужая картинка «%1». Переименуйте или уберите этот файл либо выберите другое имя</source>
        <translation>The base is not saved: with its new name the object would get another object&apos;s picture “%1”. Rename or move that file, or choose another name</translation>
    </message>
    <message>
        <source>Картинок записано или удалено: %1.</source>
        <translation>Pictures written or removed: %1.</translation>
    </message>
    <message>
        <source>%1 КБ</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Записано в &quot;%1&quot; (%2).</source>
        <translation>Written to &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Веб-страница занимает %1: на телефоне с медленной связью она будет долго открываться. Уменьшите картинки объектов или уберите часть из них.</source>
        <translation>The web page takes %1: on a phone with a slow connection it will be slow to open. Make the objects&apos; pictures smaller or remove some of them.</translation>
    </message>
    <message>
        <source>картинка</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>картинка объекта</source>
        <translation>object&apos;s picture</translation>
    </message>
    <message>
        <source>картинка объекта «%1»</source>
        <translation>picture of “%1”</translation>
    </message>
    <message>
        <source>объект не выбран</source>
        <translation>no object chosen</translation>
    </message>
    <message>
        <source>нет картинки: выберите файл, перетащите его на строку или вставьте картинку из буфера обмена</source>
        <translation>no picture: choose a file, drop it on the row or paste a picture from the clipboard</translation>
    </message>
    <message>
        <source>Картинка не добавлена: %1</source>
        <translation>The picture is not added: %1</translation>
    </message>
    <message>
        <source>%1 Сохраните таблицу, чтобы записать её в папку «%2».</source>
        <translation>%1 Save the table to write it to the folder “%2”.</translation>
    </message>
    <message>
        <source>Картинка объекта «%1» — из файла «%2».</source>
        <translation>The picture of “%1” is from the file “%2”.</translation>
    </message>
    <message>
        <source>Картинка объекта «%1»</source>
        <translation>Picture of “%1”</translation>
    </message>
    <message>
        <source>Картинки (*.jpg *.jpeg *.png *.webp)</source>
        <translation>Pictures (*.jpg *.jpeg *.png *.webp)</translation>
    </message>
    <message>
        <source>В буфере обмена нет картинки: скопируйте картинку или файл с ней.</source>
        <translation>The clipboard holds no picture: copy a picture or a file that holds one.</translation>
    </message>
    <message>
        <source>Картинка объекта «%1» — из буфера обмена.</source>
        <translation>The picture of “%1” is from the clipboard.</translation>
    </message>
    <message>
        <source>Картинка объекта «%1» убрана. Файл удаляется при сохранении таблицы.</source>
        <translation>The picture of “%1” is removed. Its file is deleted when the table is saved.</translation>
    </message>
</context>
<context>
    <name>UndoActions</name>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Отменить %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Повторить %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Чтобы страница задавала вопросы по одному, включите в браузере JavaScript. Без него определяйте объект по этому ключу.</source>
        <translation>For the page to ask the questions one by one, turn on JavaScript in the browser. Without it, identify the object with this key.</translation>
    </message>
    <message>
        <source>назад к шагу %1</source>
        <translation>back to step %1</translation>
    </message>
    <message>
        <source>Ваши ответы</source>
        <translation>Your answers</translation>
    </message>
    <message>
        <source>У этого вопроса нет вариантов ответа: ни у одного объекта не указано это значение. Выберите «не знаю», вернитесь назад или начните заново.</source>
        <translation>This question has no answers to choose from: no object has this value. Choose “don&apos;t know”, go back or start again.</translation>
    </message>
    <message>
        <source>не знаю</source>
        <translation>don&apos;t know</translation>
    </message>
    <message>
        <source>далее</source>
        <translation>next</translation>
    </message>
    <message>
        <source>назад</source>
        <translation>back</translation>
    </message>
    <message>
        <source>начать заново</source>
        <translation>start again</translation>
    </message>
    <message>
        <source> подробный результат</source>
        <translation> detailed result</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Выберите ответ: здесь появятся объекты, которые ему подходят.</source>
        <translation>Choose an answer: the objects that agree with it appear here.</translation>
    </message>
    <message>
        <source>Вопрос %1</source>
        <translation>Question %1</translation>
    </message>
    <message>
        <source>Вопрос %1 из 5</source>
        <translation>Question %1 of 5</translation>
    </message>
    <message>
        <source>(без имени)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>значения нет</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>%1: %2 — %3, а выбрано «%4»</source>
        <translation>%1: %2 — %3, but “%4” was chosen</translation>
    </message>
    <message>
        <source>подходят: %1 из %2</source>
        <translation>agree: %1 of %2</translation>
    </message>
    <message>
        <source>не подходят: %1</source>
        <translation>do not agree: %1</translation>
    </message>
    <message>
        <source>Тест завершен: все пять вопросов пройдены. Чтобы пройти его еще раз, нажмите «начать заново».</source>
        <translation>The test is over: all five questions are answered. To take it again, press “start again”.</translation>
    </message>
    <message>
        <source>База знаний без названия</source>
        <translation>A knowledge base without a name</translation>
    </message>
    <message>
        <source>Консультация по базе знаний, сделанной в программе Квирлон. Страница создана %1.</source>
        <translation>A consultation on a knowledge base made with Kvirlon. The page was made on %1.</translation>
    </message>
    <message>
        <source>закрыть</source>
        <translation>close</translation>
    </message>
    <message>
        <source>картинка крупно: %1</source>
        <translation>enlarge the picture: %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>kvirlon: Квирлон уже запущен, но не отвечает; открывается ещё одно окно</source>
        <translation>kvirlon: Kvirlon is already running but does not answer; another window opens</translation>
    </message>
</context>
</TS>
