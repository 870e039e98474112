<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BaseCheck</name>
    <message>
        <source>имя</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>атрибут №%1</translation>
    </message>
    <message>
        <source>№%1</source>
        <translation>№%1</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>Объект №%1</source>
        <translation>Объект №%1</translation>
    </message>
    <message>
        <source>Имя базы знаний</source>
        <translation>Имя базы знаний</translation>
    </message>
    <message>
        <source>Вопрос для атрибута №%1</source>
        <translation>Вопрос для атрибута №%1</translation>
    </message>
    <message>
        <source>Объекты %1: одно и то же имя %2</source>
        <translation>Объекты %1: одно и то же имя %2</translation>
    </message>
    <message>
        <source>Объекты %1 (%2): все пять атрибутов совпадают — консультация не различит эти объекты, после вопроса 5 они остаются в списке вместе</source>
        <translation>Объекты %1 (%2): все пять атрибутов совпадают — консультация не различит эти объекты, после вопроса 5 они остаются в списке вместе</translation>
    </message>
    <message>
        <source>%1 (объект №%2)</source>
        <translation>%1 (объект №%2)</translation>
    </message>
    <message>
        <source>Атрибут №%1: значения %2 отличаются только регистром букв или пробелами по краям — консультация предложит их как разные ответы</source>
        <translation>Атрибут №%1: значения %2 отличаются только регистром букв или пробелами по краям — консультация предложит их как разные ответы</translation>
    </message>
    <message>
        <source>Атрибут №%1: у всех объектов значение %2 — вопрос %1 ничего не сужает</source>
        <translation>Атрибут №%1: у всех объектов значение %2 — вопрос %1 ничего не сужает</translation>
    </message>
    <message>
        <source>Имя базы знаний пусто</source>
        <translation>Имя базы знаний пусто</translation>
    </message>
    <message>
        <source>Вопрос для атрибута №%1 пуст</source>
        <translation>Вопрос для атрибута №%1 пуст</translation>
    </message>
    <message>
        <source>%1: пустое значение — такого ответа консультация не предложит</source>
        <translation>%1: пустое значение — такого ответа консультация не предложит</translation>
    </message>
    <message>
        <source>%1: пустое значение</source>
        <translation>%1: пустое значение</translation>
    </message>
    <message>
        <source>В файле базы объектов ещё %1 записей после первых 30: консультация их не видит</source>
        <translation>В файле базы объектов ещё %1 записей после первых 30: консультация их не видит</translation>
    </message>
    <message>
        <source>В конце файла базы объектов %1 байт неполной записи: их никто не читает</source>
        <translation>В конце файла базы объектов %1 байт неполной записи: их никто не читает</translation>
    </message>
    <message>
        <source>Файла вопросов нет или он пуст: у базы нет имени и вопросов</source>
        <translation>Файла вопросов нет или он пуст: у базы нет имени и вопросов</translation>
    </message>
    <message>
        <source>Файл вопросов короче одной записи: %1 байт из 606</source>
        <translation>Файл вопросов короче одной записи: %1 байт из 606</translation>
    </message>
    <message>
        <source>%1: в байте длины записано %2 (больше 100), читаются первые 100 знаков</source>
        <translation>%1: в байте длины записано %2 (больше 100), читаются первые 100 знаков</translation>
    </message>
    <message>
        <source>%1: знак с кодом 0x98, которого нет в кодировке Windows-1251</source>
        <translation>%1: знак с кодом 0x98, которого нет в кодировке Windows-1251</translation>
    </message>
    <message>
        <source>%1 (%2): атрибут №1 пуст — консультация не покажет этот объект</source>
        <translation>%1 (%2): атрибут №1 пуст — консультация не покажет этот объект</translation>
    </message>
    <message>
        <source>%1 (%2): после вопроса %3 консультация всё ещё показывает его вместе с %4</source>
        <translation>%1 (%2): после вопроса %3 консультация всё ещё показывает его вместе с %4</translation>
    </message>
    <message>
        <source>Временные файлы прерванной записи: %1 — их удалит следующее открытие базы</source>
        <translation>Временные файлы прерванной записи: %1 — их удалит следующее открытие базы</translation>
    </message>
    <message>
        <source>%1: в слове %2 смешаны латинские и русские буквы (латинские здесь: %3) — консультация сочтёт это значение другим, чем то же слово, набранное одними русскими буквами</source>
        <translation>%1: в слове %2 смешаны латинские и русские буквы (латинские здесь: %3) — консультация сочтёт это значение другим, чем то же слово, набранное одними русскими буквами</translation>
    </message>
    <message>
        <source>%1: в слове %2 смешаны латинские и русские буквы (русские здесь: %3) — консультация сочтёт это значение другим, чем то же слово, набранное одними латинскими буквами</source>
        <translation>%1: в слове %2 смешаны латинские и русские буквы (русские здесь: %3) — консультация сочтёт это значение другим, чем то же слово, набранное одними латинскими буквами</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>«%1» (новый «%2»)</source>
        <translation>«%1» (новый «%2»)</translation>
    </message>
    <message>
        <source>. Пока изменение не завершено, базу прочесть нельзя: один её файл уже новый, другой ещё прежний</source>
        <translation>. Пока изменение не завершено, базу прочесть нельзя: один её файл уже новый, другой ещё прежний</translation>
    </message>
    <message>
        <source>Прерванное изменение базы не завершено (файл &quot;%1&quot;): его завершит следующее открытие базы, если папка доступна для записи%2</source>
        <translation>Прерванное изменение базы не завершено (файл &quot;%1&quot;): его завершит следующее открытие базы, если папка доступна для записи%2</translation>
    </message>
    <message>
        <source>Прерванное изменение базы не завершено (файл &quot;%1&quot;), а файл базы после него изменила другая программа, поэтому Квирлон его не завершает%2. Изменение хранится только во временных файлах %3. Чтобы завершить его, переименуйте каждый в имя файла базы и удалите &quot;%1&quot;; чтобы оставить файлы базы как есть, перенесите эти временные файлы в другую папку и удалите &quot;%1&quot;</source>
        <translation>Прерванное изменение базы не завершено (файл &quot;%1&quot;), а файл базы после него изменила другая программа, поэтому Квирлон его не завершает%2. Изменение хранится только во временных файлах %3. Чтобы завершить его, переименуйте каждый в имя файла базы и удалите &quot;%1&quot;; чтобы оставить файлы базы как есть, перенесите эти временные файлы в другую папку и удалите &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Прерванное изменение базы не завершено (файл &quot;%1&quot;): его временные файлы %2 не такие, какими их записали (копия оборвалась, или их заменили), поэтому Квирлон его не завершает%3. Если копия изменения цела в другом месте, положите её временные файлы сюда; если изменение не нужно, перенесите эти файлы в другую папку и удалите &quot;%1&quot;</source>
        <translation>Прерванное изменение базы не завершено (файл &quot;%1&quot;): его временные файлы %2 не такие, какими их записали (копия оборвалась, или их заменили), поэтому Квирлон его не завершает%3. Если копия изменения цела в другом месте, положите её временные файлы сюда; если изменение не нужно, перенесите эти файлы в другую папку и удалите &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Журнал прерванного изменения базы (файл &quot;%1&quot;) повреждён или это не обычный файл, поэтому Квирлон изменение не завершает и базу не читает; затем удалите &quot;%1&quot;</source>
        <translation>Журнал прерванного изменения базы (файл &quot;%1&quot;) повреждён или это не обычный файл, поэтому Квирлон изменение не завершает и базу не читает; удалите &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Журнал прерванного изменения базы (файл &quot;%1&quot;) повреждён или это не обычный файл, поэтому Квирлон изменение не завершает и базу не читает. В последнем изменении базы могут быть только временные файлы %2: «%3.tmp-…» — новый файл объектов, «%4.tmp-…» — новый файл вопросов, «%5.tmp-…» — прежний файл объектов. Нужные переименуйте в имена файлов базы, остальные перенесите в другую папку; затем удалите &quot;%1&quot;</source>
        <translation>Журнал прерванного изменения базы (файл &quot;%1&quot;) повреждён или это не обычный файл, поэтому Квирлон изменение не завершает и базу не читает. В последнем изменении базы могут быть только временные файлы %2: «%3.tmp-…» — новый файл объектов, «%4.tmp-…» — новый файл вопросов, «%5.tmp-…» — прежний файл объектов. Нужные переименуйте в имена файлов базы, остальные перенесите в другую папку; затем удалите &quot;%1&quot;</translation>
    </message>
    <message>
        <source>«%1» (удаляется)</source>
        <translation>«%1» (удаляется)</translation>
    </message>
    <message>
        <source>%1 (%2): нет картинки — в папке «%3» нет файла «%4.jpg» (или .jpeg, .png, .webp)</source>
        <translation>%1 (%2): нет картинки — в папке «%3» нет файла «%4.jpg» (или .jpeg, .png, .webp)</translation>
    </message>
    <message>
        <source>%1 (%2): несколько картинок — %3; показана первая, остальные лишние</source>
        <translation>%1 (%2): несколько картинок — %3; показана первая, остальные лишние</translation>
    </message>
    <message>
        <source>Объекты %1 (%2): у них одна картинка — имена различаются только регистром букв или знаками, которых не бывает в именах файлов</source>
        <translation>Объекты %1 (%2): у них одна картинка — имена различаются только регистром букв или знаками, которых не бывает в именах файлов</translation>
    </message>
    <message>
        <source>Картинка «%1» не подходит ни к одному объекту: назовите файл по имени объекта или уберите его из папки</source>
        <translation>Картинка «%1» не подходит ни к одному объекту: назовите файл по имени объекта или уберите его из папки</translation>
    </message>
    <message>
        <source>Картинки объектов не прочитаны: %1</source>
        <translation>Картинки объектов не прочитаны: %1</translation>
    </message>
    <message>
        <source>%1 (%2): картинка не читается: %3</source>
        <translation>%1 (%2): картинка не читается: %3</translation>
    </message>
</context>
<context>
    <name>BaseChooser</name>
    <message>
        <source>%1 — база без имени</source>
        <translation>%1 — база без имени</translation>
    </message>
    <message>
        <source>%1 — база «%2»</source>
        <translation>%1 — база «%2»</translation>
    </message>
    <message>
        <source>Базы знаний (*)</source>
        <translation>Базы знаний (*)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>BaseDocument</name>
    <message>
        <source>мои изменения поверх новой версии</source>
        <translation>мои изменения поверх новой версии</translation>
    </message>
    <message>
        <source>импорт из CSV</source>
        <translation>импорт из CSV</translation>
    </message>
    <message>
        <source>Не выбран объект для картинки</source>
        <translation>Не выбран объект для картинки</translation>
    </message>
    <message>
        <source>картинка объекта</source>
        <translation>картинка объекта</translation>
    </message>
    <message>
        <source>картинка убрана</source>
        <translation>картинка убрана</translation>
    </message>
</context>
<context>
    <name>BaseSession</name>
    <message>
        <source>В папке &quot;%1&quot; нет базы знаний (файлов &quot;%2&quot; и &quot;%3&quot;). Создать в ней новую базу?</source>
        <translation>В папке «%1» нет базы знаний (файлов «%2» и «%3»). Создать в ней новую базу?</translation>
    </message>
    <message>
        <source>В папке &quot;%1&quot; уже есть база знаний. Открыть её?</source>
        <translation>В папке «%1» уже есть база знаний. Открыть её?</translation>
    </message>
    <message>
        <source>В папке &quot;%1&quot; уже есть база знаний «%2». Открыть её?</source>
        <translation>В папке «%1» уже есть база знаний «%2». Открыть её?</translation>
    </message>
    <message>
        <source>Пример базы знаний не найден: программа установлена не полностью</source>
        <translation>Пример базы знаний не найден: программа установлена не полностью</translation>
    </message>
    <message>
        <source>Квирлон — пример</source>
        <translation>Квирлон — пример</translation>
    </message>
    <message>
        <source>Квирлон — пример %1</source>
        <translation>Квирлон — пример %1</translation>
    </message>
    <message>
        <source>Пример не скопирован в &quot;%1&quot;: %2</source>
        <translation>Пример не скопирован в «%1»: %2</translation>
    </message>
    <message>
        <source>В папке &quot;%1&quot; больше нет базы знаний.</source>
        <translation>В папке «%1» больше нет базы знаний.</translation>
    </message>
    <message>
        <source>Папка &quot;%1&quot; недоступна: %2</source>
        <translation>Папка «%1» недоступна: %2</translation>
    </message>
    <message>
        <source>В имени есть знаки, которых нет в кодировке Windows-1251</source>
        <translation>В имени есть знаки, которых нет в кодировке Windows-1251</translation>
    </message>
    <message>
        <source>Имя базы длиннее 100 знаков</source>
        <translation>Имя базы длиннее 100 знаков</translation>
    </message>
    <message>
        <source>База знаний не создана в папке &quot;%1&quot;: %2</source>
        <translation>База знаний не создана в папке &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>База знаний создана</source>
        <translation>База знаний создана</translation>
    </message>
    <message>
        <source>Открыть базу знаний: один из её файлов или её папка</source>
        <translation>Открыть базу знаний: один из её файлов или её папка</translation>
    </message>
    <message>
        <source>Новая база знаний: её имя и место</source>
        <translation>Новая база знаний: её имя и место</translation>
    </message>
    <message>
        <source>Новая база</source>
        <translation>Новая база</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже есть, а база знаний — это папка</source>
        <translation>Файл &quot;%1&quot; уже есть, а база знаний — это папка</translation>
    </message>
    <message>
        <source>%1. Введите другое имя.</source>
        <translation>%1. Введите другое имя.</translation>
    </message>
    <message>
        <source>Квирлон %1
Оболочка экспертных систем: база знаний из объектов и вопросов, консультация по ней.

© %2
Лицензия: %3</source>
        <translation>Квирлон %1
Оболочка экспертных систем: база знаний из объектов и вопросов, консультация по ней.

© %2
Лицензия: %3</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Kvirlon, an expert system shell. Without an option it opens the program&apos;s windows on the knowledge base in FOLDER (the current folder by default).</source>
        <translation>Квирлон — оболочка экспертных систем. Без параметров открывает окна программы на базе знаний в ПАПКЕ (по умолчанию — в текущей папке).</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Показать эту справку.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Показать версию.</translation>
    </message>
    <message>
        <source>Check the base: one finding a line; status 0: nothing found, 1: findings, 2: the base could not be read.</source>
        <translation>Проверить базу: по замечанию в строке; код 0 — замечаний нет, 1 — есть, 2 — база не прочитана.</translation>
    </message>
    <message>
        <source>Write the objects as a CSV table (&quot;-&quot;: to standard output).</source>
        <translation>Записать объекты в таблицу CSV (&quot;-&quot; — на стандартный вывод).</translation>
    </message>
    <message>
        <source>Encoding for --export-csv: utf-8 (the default, with a byte order mark) or cp1251.</source>
        <translation>Кодировка для --export-csv: utf-8 (по умолчанию, с меткой порядка байтов) или cp1251.</translation>
    </message>
    <message>
        <source>With --import-csv: replace the objects instead of adding them.</source>
        <translation>С --import-csv: заменить объекты, а не добавить.</translation>
    </message>
    <message>
        <source>With --import-csv: replace the questions with those of the table&apos;s header.</source>
        <translation>С --import-csv: заменить вопросы вопросами из заголовка таблицы.</translation>
    </message>
    <message>
        <source>Write the base for printing as a PDF file.</source>
        <translation>Записать базу для печати в PDF.</translation>
    </message>
    <message>
        <source>Write the identification key of the base: numbered steps, each a question and where each of its answers leads (&quot;-&quot;: text to standard output).</source>
        <translation>Записать ключ для определения объектов базы: пронумерованные шаги, на каждом вопрос и куда ведёт каждый его ответ (&quot;-&quot; — текстом на стандартный вывод).</translation>
    </message>
    <message>
        <source>For --export-key: pdf (the default) or txt (UTF-8 text); a FILE ending in .txt is text unless --format says otherwise.</source>
        <translation>Для --export-key: pdf (по умолчанию) или txt (текст UTF-8); ФАЙЛ с окончанием .txt пишется текстом, если --format не велит иначе.</translation>
    </message>
    <message>
        <source>The knowledge base&apos;s folder (the current folder by default).</source>
        <translation>Папка базы знаний (по умолчанию — текущая).</translation>
    </message>
    <message>
        <source>Write the consultation of the base as one web page that works in any browser, with no network (&quot;-&quot; for standard output).</source>
        <translation>Записать консультацию по базе как одну веб-страницу, которая работает в любом браузере без сети (&quot;-&quot; — на стандартный вывод).</translation>
    </message>
    <message>
        <source>Exit status: 0 done (--check: nothing found); 1 refused, nothing written (--check: something found); 2 a folder or file that cannot be read or written, a file that is not text, or a wrong command line; nothing written; 3 written, but the system did not confirm that it reached the disk.</source>
        <translation>Коды выхода: 0 — сделано (--check: замечаний нет); 1 — отказ, ничего не записано (--check: есть замечания); 2 — папку или файл нельзя прочитать или записать, файл — не текст, или неверная командная строка; ничего не записано; 3 — записано, но система не подтвердила, что записанное сохранено на диске.</translation>
    </message>
    <message>
        <source>With --import-csv: let the import leave the base with no objects (a table with a header only, imported with --replace, empties the base); without it such an import is refused.</source>
        <translation>С --import-csv: разрешить импорт, после которого в базе не останется объектов (таблица из одного заголовка, импортированная с --replace, опустошает базу); без этого параметра такой импорт не выполняется.</translation>
    </message>
    <message>
        <source>Started from the desktop&apos;s menu: without FOLDER, open the base used last, or offer a choice of bases in the start window.</source>
        <translation>Запуск из меню рабочего стола: без ПАПКИ открыть базу, с которой работали последней, или предложить выбрать базу в начальном окне.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ФАЙЛ</translation>
    </message>
    <message>
        <source>ENCODING</source>
        <translation>КОДИРОВКА</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>ТЕКСТ</translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation>ФОРМАТ</translation>
    </message>
    <message>
        <source>%1 и %2 не сочетаются</source>
        <translation>%1 и %2 не сочетаются</translation>
    </message>
    <message>
        <source>имя базы (--name) не может быть пустым</source>
        <translation>имя базы (--name) не может быть пустым</translation>
    </message>
    <message>
        <source>в имени базы (--name) есть знак, которого нет в кодировке Windows-1251</source>
        <translation>в имени базы (--name) есть знак, которого нет в кодировке Windows-1251</translation>
    </message>
    <message>
        <source>имя базы (--name) длиннее 100 знаков</source>
        <translation>имя базы (--name) длиннее 100 знаков</translation>
    </message>
    <message>
        <source>неизвестная кодировка: %1</source>
        <translation>неизвестная кодировка: %1</translation>
    </message>
    <message>
        <source>неизвестный формат: %1</source>
        <translation>неизвестный формат: %1</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ПАПКА</translation>
    </message>
    <message>
        <source>лишние аргументы: %1</source>
        <translation>лишние аргументы: %1</translation>
    </message>
    <message>
        <source>--start бывает только без других ключей</source>
        <translation>--start бывает только без других ключей</translation>
    </message>
    <message>
        <source>%1 бывает только с %2</source>
        <translation>%1 бывает только с %2</translation>
    </message>
    <message>
        <source>PDF пишется только в файл</source>
        <translation>PDF пишется только в файл</translation>
    </message>
    <message>
        <source>папка &quot;%1&quot; недоступна: %2</source>
        <translation>папка &quot;%1&quot; недоступна: %2</translation>
    </message>
    <message>
        <source>%1: записано</source>
        <translation>%1: записано</translation>
    </message>
    <message>
        <source>%1: запись не удалась: %2</source>
        <translation>%1: запись не удалась: %2</translation>
    </message>
    <message>
        <source>стандартный вывод</source>
        <translation>стандартный вывод</translation>
    </message>
    <message>
        <source>база не прочитана: %1</source>
        <translation>база не прочитана: %1</translation>
    </message>
    <message>
        <source>в папке нет базы знаний (файлов &quot;%1&quot; и &quot;%2&quot;)</source>
        <translation>в папке нет базы знаний (файлов &quot;%1&quot; и &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>файл CSV</source>
        <translation>файл CSV</translation>
    </message>
    <message>
        <source>чтобы всё же оставить базу без объектов, добавьте --allow-empty</source>
        <translation>чтобы всё же оставить базу без объектов, добавьте --allow-empty</translation>
    </message>
    <message>
        <source>ничего не записано</source>
        <translation>ничего не записано</translation>
    </message>
    <message>
        <source>файл не прочитан: %1</source>
        <translation>файл не прочитан: %1</translation>
    </message>
    <message>
        <source>стандартный ввод</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>папка не создана: %1</source>
        <translation>папка не создана: %1</translation>
    </message>
    <message>
        <source>файл базы вопросов изменился во время импорта</source>
        <translation>файл базы вопросов изменился во время импорта</translation>
    </message>
    <message>
        <source>файл базы объектов изменился во время импорта</source>
        <translation>файл базы объектов изменился во время импорта</translation>
    </message>
    <message>
        <source>ничего не записано: %1</source>
        <translation>ничего не записано: %1</translation>
    </message>
    <message>
        <source>импортировано объектов: %1 (всего в базе: %2)</source>
        <translation>импортировано объектов: %1 (всего в базе: %2)</translation>
    </message>
    <message>
        <source>импортировано объектов: %1</source>
        <translation>импортировано объектов: %1</translation>
    </message>
    <message>
        <source>%1 в новую папку %2</source>
        <translation>%1 в новую папку %2</translation>
    </message>
    <message>
        <source>%1 в папку %2</source>
        <translation>%1 в папку %2</translation>
    </message>
    <message>
        <source>; прежний файл объектов сохранён как &quot;%1&quot;</source>
        <translation>; прежний файл объектов сохранён как &quot;%1&quot;</translation>
    </message>
    <message>
        <source>; вопросы взяты из заголовка</source>
        <translation>; вопросы взяты из заголовка</translation>
    </message>
    <message>
        <source>; имя базы «%1» — по имени файла</source>
        <translation>; имя базы «%1» — по имени файла</translation>
    </message>
    <message>
        <source>; в базе не осталось объектов</source>
        <translation>; в базе не осталось объектов</translation>
    </message>
    <message>
        <source>объекты и вопросы</source>
        <translation>объекты и вопросы</translation>
    </message>
    <message>
        <source>объекты</source>
        <translation>объекты</translation>
    </message>
    <message>
        <source>файл PDF</source>
        <translation>файл PDF</translation>
    </message>
    <message>
        <source>ключ (PDF)</source>
        <translation>ключ (PDF)</translation>
    </message>
    <message>
        <source>ключ (текст)</source>
        <translation>ключ (текст)</translation>
    </message>
    <message>
        <source>веб-страница</source>
        <translation>веб-страница</translation>
    </message>
    <message>
        <source>прерванное изменение базы не завершено: %1</source>
        <translation>прерванное изменение базы не завершено: %1</translation>
    </message>
    <message>
        <source>не удалось проверить, не осталось ли в папке прерванного изменения базы: %1</source>
        <translation>не удалось проверить, не осталось ли в папке прерванного изменения базы: %1</translation>
    </message>
    <message>
        <source>прерванное изменение базы завершено</source>
        <translation>прерванное изменение базы завершено</translation>
    </message>
    <message>
        <source>ошибка программы, ничего не записано: %1</source>
        <translation>ошибка программы, ничего не записано: %1</translation>
    </message>
    <message>
        <source>Add objects from a table: a spreadsheet (.ods, .xlsx: its first sheet) or a CSV table (&quot;-&quot;: from standard input).</source>
        <translation>Добавить объекты из таблицы: из файла .ods или .xlsx (с первого листа) или из таблицы CSV (&quot;-&quot; — со стандартного ввода).</translation>
    </message>
    <message>
        <source>With --import-csv: whether the table&apos;s first row is its header (a name cell and five questions): yes, no, or auto (the default: yes when its first cell is &quot;имя&quot;, or when none of its cells is repeated in it or met again below it in its column).</source>
        <translation>С --import-csv: заголовок ли первая строка таблицы (ячейка имени и пять вопросов): yes — да, no — нет, auto — угадать (по умолчанию: да, если в первой ячейке &quot;имя&quot; или если ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце).</translation>
    </message>
    <message>
        <source>With --import-csv: the base&apos;s name. Without it a base that has no name takes the table file&apos;s name without its extension.</source>
        <translation>С --import-csv: имя базы. Без него база без имени получает имя файла таблицы без расширения.</translation>
    </message>
    <message>
        <source>--header бывает yes, no или auto, а не %1</source>
        <translation>--header бывает yes, no или auto, а не %1</translation>
    </message>
    <message>
        <source>прочитана база, какой она была до прерванного изменения</source>
        <translation>прочитана база, какой она была до прерванного изменения</translation>
    </message>
    <message>
        <source>; первая строка — заголовок</source>
        <translation>; первая строка — заголовок</translation>
    </message>
    <message>
        <source>; заголовка нет, первая строка — объект</source>
        <translation>; заголовка нет, первая строка — объект</translation>
    </message>
    <message>
        <source> (так решено: %1; если это не так, добавьте --header %2)</source>
        <translation> (так решено: %1; если это не так, добавьте --header %2)</translation>
    </message>
    <message>
        <source>; вопросы базы прежние</source>
        <translation>; вопросы базы прежние</translation>
    </message>
    <message>
        <source>%1: больше %2 МБ, а таблица в 30 объектов столько не занимает: файл не прочитан, ничего не записано</source>
        <translation>%1: больше %2 МБ, а таблица в 30 объектов столько не занимает: файл не прочитан, ничего не записано</translation>
    </message>
    <message>
        <source>%1: это файл базы знаний; экспорт не пишется поверх базы: ничего не записано</source>
        <translation>%1: это файл базы знаний; экспорт не пишется поверх базы: ничего не записано</translation>
    </message>
    <message>
        <source>PDF не записан: Qt не загрузил модуль, которым программа раскладывает текст без экрана (платформу offscreen): %1</source>
        <translation>PDF не записан: Qt не загрузил модуль, которым программа раскладывает текст без экрана (платформу offscreen): %1</translation>
    </message>
    <message>
        <source>For --export-pdf, --export-key (PDF) and --export-html: whether each object&apos;s picture (from the folder &quot;изображения&quot;) is shown; yes by default when there are any.</source>
        <translation>Для --export-pdf, --export-key (PDF) и --export-html: показывать ли картинку каждого объекта (из папки «изображения»); по умолчанию да, когда картинки есть.</translation>
    </message>
    <message>
        <source>--pictures бывает yes или no, а не %1</source>
        <translation>--pictures бывает yes или no, а не %1</translation>
    </message>
    <message>
        <source>%1 бывает только с %2 и %3</source>
        <translation>%1 бывает только с %2 и %3</translation>
    </message>
    <message>
        <source>веб-страница занимает %1 МБ: на телефоне с медленной связью она будет долго открываться</source>
        <translation>веб-страница занимает %1 МБ: на телефоне с медленной связью она будет долго открываться</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Квирлон</source>
        <translation>Квирлон</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>%1 TiB</source>
        <translation>%1 ТБ</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Наложить мои изменения на новую версию</source>
        <translation>Наложить мои изменения на новую версию</translation>
    </message>
    <message>
        <source>Сохранить как новую базу…</source>
        <translation>Сохранить как новую базу…</translation>
    </message>
    <message>
        <source>Прочитать заново</source>
        <translation>Прочитать заново</translation>
    </message>
    <message>
        <source>Не напечатано: принтер не принял страницы (проверьте, включён ли он и есть ли доступ к нему)</source>
        <translation>Не напечатано: принтер не принял страницы (проверьте, включён ли он и есть ли доступ к нему)</translation>
    </message>
    <message>
        <source>Печать недоступна: %1</source>
        <translation>Печать недоступна: %1</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Ошибка ввода-вывода %1</translation>
    </message>
    <message>
        <source>Показать в папке</source>
        <translation>Показать в папке</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>О программе</translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>стандартный ввод</source>
        <translation>стандартный ввод</translation>
    </message>
</context>
<context>
    <name>FileImportPreview</name>
    <message>
        <source>запятая</source>
        <translation>запятая</translation>
    </message>
    <message>
        <source>табуляция</source>
        <translation>табуляция</translation>
    </message>
    <message>
        <source>точка с запятой</source>
        <translation>точка с запятой</translation>
    </message>
    <message>
        <source>в файле найдено: %1, разделитель — %2</source>
        <translation>в файле найдено: %1, разделитель — %2</translation>
    </message>
    <message>
        <source>С такой кодировкой и разделителем файл не читается как таблица.</source>
        <translation>С такой кодировкой и разделителем файл не читается как таблица.</translation>
    </message>
    <message>
        <source>Похоже, первая строка — заголовок: %1.</source>
        <translation>Похоже, первая строка — заголовок: %1.</translation>
    </message>
    <message>
        <source>Похоже, первая строка — объект: %1.</source>
        <translation>Похоже, первая строка — объект: %1.</translation>
    </message>
    <message>
        <source>(нет заголовка: первая строка — объект)</source>
        <translation>(нет заголовка: первая строка — объект)</translation>
    </message>
    <message>
        <source>(заголовок нельзя взять в вопросы: %1)</source>
        <translation>(заголовок нельзя взять в вопросы: %1)</translation>
    </message>
    <message>
        <source>Из файла войдёт объектов: %1, всего в таблице их станет %2.</source>
        <translation>Из файла войдёт объектов: %1, всего в таблице их станет %2.</translation>
    </message>
    <message>
        <source>Вопросы будут взяты из заголовка.</source>
        <translation>Вопросы будут взяты из заголовка.</translation>
    </message>
    <message>
        <source>Отмеченные ячейки (%1) войдут в таблицу отмеченными: исправьте их там.</source>
        <translation>Отмеченные ячейки (%1) войдут в таблицу отмеченными: исправьте их там.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Руководство пользователя — Квирлон</source>
        <translation>Руководство пользователя — Квирлон</translation>
    </message>
    <message>
        <source>&amp;Найти:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>найти в руководстве</source>
        <translation>найти в руководстве</translation>
    </message>
    <message>
        <source>&amp;Далее</source>
        <translation>&amp;Далее</translation>
    </message>
    <message>
        <source>&amp;Ранее</source>
        <translation>&amp;Ранее</translation>
    </message>
    <message>
        <source>содержание</source>
        <translation>содержание</translation>
    </message>
    <message>
        <source>руководство</source>
        <translation>руководство</translation>
    </message>
    <message>
        <source>Не найдено: «%1»</source>
        <translation>Не найдено: «%1»</translation>
    </message>
    <message>
        <source>Руководство не найдено: программа установлена не полностью</source>
        <translation>Руководство не найдено: программа установлена не полностью</translation>
    </message>
</context>
<context>
    <name>ImportPreviewDialog</name>
    <message>
        <source>имя</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>атрибут №%1</translation>
    </message>
    <message>
        <source>Импорт из таблицы «%1»</source>
        <translation>Импорт из таблицы «%1»</translation>
    </message>
    <message>
        <source>&amp;Кодировка:</source>
        <translation>&amp;Кодировка:</translation>
    </message>
    <message>
        <source>Кодировка</source>
        <translation>Кодировка</translation>
    </message>
    <message>
        <source>&amp;Разделитель:</source>
        <translation>&amp;Разделитель:</translation>
    </message>
    <message>
        <source>точка с запятой ( ; )</source>
        <translation>точка с запятой ( ; )</translation>
    </message>
    <message>
        <source>запятая ( , )</source>
        <translation>запятая ( , )</translation>
    </message>
    <message>
        <source>табуляция</source>
        <translation>табуляция</translation>
    </message>
    <message>
        <source>Разделитель</source>
        <translation>Разделитель</translation>
    </message>
    <message>
        <source>&amp;Первая строка — заголовок</source>
        <translation>&amp;Первая строка — заголовок</translation>
    </message>
    <message>
        <source>Заголовок файла:</source>
        <translation>Заголовок файла:</translation>
    </message>
    <message>
        <source>Заголовок файла</source>
        <translation>Заголовок файла</translation>
    </message>
    <message>
        <source>Взять &amp;вопросы из заголовка</source>
        <translation>Взять &amp;вопросы из заголовка</translation>
    </message>
    <message>
        <source>&amp;Добавить в конец таблицы</source>
        <translation>&amp;Добавить в конец таблицы</translation>
    </message>
    <message>
        <source>&amp;Заменить объекты таблицы</source>
        <translation>&amp;Заменить объекты таблицы</translation>
    </message>
    <message>
        <source>Строки, как их получит таблица:</source>
        <translation>Строки, как их получит таблица:</translation>
    </message>
    <message>
        <source>Строки, как их получит таблица</source>
        <translation>Строки, как их получит таблица</translation>
    </message>
    <message>
        <source>Не принято</source>
        <translation>Не принято</translation>
    </message>
    <message>
        <source>&amp;Импортировать</source>
        <translation>&amp;Импортировать</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>№%1</source>
        <translation>№%1</translation>
    </message>
    <message>
        <source>Не принято:</source>
        <translation>Не принято:</translation>
    </message>
</context>
<context>
    <name>Key</name>
    <message>
        <source>(без имени, строка %1)</source>
        <translation>(без имени, строка %1)</translation>
    </message>
    <message>
        <source>%1 (строка %2)</source>
        <translation>%1 (строка %2)</translation>
    </message>
    <message>
        <source>атрибут №%1 (вопроса нет)</source>
        <translation>атрибут №%1 (вопроса нет)</translation>
    </message>
    <message>
        <source>%1 (вопрос %2)</source>
        <translation>%1 (вопрос %2)</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>атрибут №%1</translation>
    </message>
    <message>
        <source>атрибут №%1 («%2»)</source>
        <translation>атрибут №%1 («%2»)</translation>
    </message>
    <message>
        <source>не различаются: %1 (атрибут №%2 пуст у всех)</source>
        <translation>не различаются: %1 (атрибут №%2 пуст у всех)</translation>
    </message>
    <message>
        <source>не различаются: %1</source>
        <translation>не различаются: %1</translation>
    </message>
    <message>
        <source>к шагу %1</source>
        <translation>к шагу %1</translation>
    </message>
    <message>
        <source>Ключ для определения объектов</source>
        <translation>Ключ для определения объектов</translation>
    </message>
    <message>
        <source>База знаний без имени.</source>
        <translation>База знаний без имени.</translation>
    </message>
    <message>
        <source>База знаний «%1».</source>
        <translation>База знаний «%1».</translation>
    </message>
    <message>
        <source>Начните с шага 1. Выберите ответ на вопрос шага: он ведёт к другому шагу или называет объект. Вопросы идут в порядке консультации; вопрос, на который у всех оставшихся объектов один и тот же ответ, пропущен.</source>
        <translation>Начните с шага 1. Выберите ответ на вопрос шага: он ведёт к другому шагу или называет объект. Вопросы идут в порядке консультации; вопрос, на который у всех оставшихся объектов один и тот же ответ, пропущен.</translation>
    </message>
    <message>
        <source>В базе один объект, вопросы не нужны: %1.</source>
        <translation>В базе один объект, вопросы не нужны: %1.</translation>
    </message>
    <message>
        <source>Вопросы не различают объекты базы: %1.</source>
        <translation>Вопросы не различают объекты базы: %1.</translation>
    </message>
    <message>
        <source>В базе нет объектов.</source>
        <translation>В базе нет объектов.</translation>
    </message>
    <message>
        <source>Консультация не показывает ни одного объекта базы.</source>
        <translation>Консультация не показывает ни одного объекта базы.</translation>
    </message>
    <message>
        <source>Шаг %1 (из шага %2). %3</source>
        <translation>Шаг %1 (из шага %2). %3</translation>
    </message>
    <message>
        <source>Шаг %1. %2</source>
        <translation>Шаг %1. %2</translation>
    </message>
    <message>
        <source>Не определяются по ключу</source>
        <translation>Не определяются по ключу</translation>
    </message>
    <message>
        <source>%1: %2 пуст, а пустого ответа консультация не предлагает — этот объект она не показывает никогда.</source>
        <translation>%1: %2 пуст, а пустого ответа консультация не предлагает — этот объект она не показывает никогда.</translation>
    </message>
    <message>
        <source>%1: %2 пуст, а пустого ответа консультация не предлагает: на шаге %3 для него нет ответа, а после вопроса %4 он показан только вместе с: %5.</source>
        <translation>%1: %2 пуст, а пустого ответа консультация не предлагает: на шаге %3 для него нет ответа, а после вопроса %4 он показан только вместе с: %5.</translation>
    </message>
    <message>
        <source>Объекты и шаги к ним</source>
        <translation>Объекты и шаги к ним</translation>
    </message>
    <message>
        <source>шаг %1 — ответа нет (атрибут №%2 пуст)</source>
        <translation>шаг %1 — ответа нет (атрибут №%2 пуст)</translation>
    </message>
    <message>
        <source>шаг %1 — %2</source>
        <translation>шаг %1 — %2</translation>
    </message>
    <message>
        <source>не различается с: %1 (атрибут №%2 пуст у всех)</source>
        <translation>не различается с: %1 (атрибут №%2 пуст у всех)</translation>
    </message>
    <message>
        <source>не различается с: %1</source>
        <translation>не различается с: %1</translation>
    </message>
    <message>
        <source>вопросы не нужны</source>
        <translation>вопросы не нужны</translation>
    </message>
    <message>
        <source>не определяется (атрибут №1 пуст)</source>
        <translation>не определяется (атрибут №1 пуст)</translation>
    </message>
</context>
<context>
    <name>Matching</name>
    <message>
        <source>Объекты, удовлетворяющие таким условиям не найдены!</source>
        <translation>Объекты, удовлетворяющие таким условиям, не найдены!</translation>
    </message>
</context>
<context>
    <name>ObjectsModel</name>
    <message>
        <source>консультация ни разу не показывает этот объект одним</source>
        <translation>консультация ни разу не показывает этот объект одним</translation>
    </message>
    <message>
        <source>после вопроса %1 консультация показывает только его</source>
        <translation>после вопроса %1 консультация показывает только его</translation>
    </message>
    <message>
        <source>пустое поле: заполните его перед сохранением</source>
        <translation>пустое поле: заполните его перед сохранением</translation>
    </message>
    <message>
        <source>изменено, не сохранено</source>
        <translation>изменено, не сохранено</translation>
    </message>
    <message>
        <source>один после
вопроса</source>
        <translation>один после
вопроса</translation>
    </message>
    <message>
        <source>После какого вопроса консультация показывает только этот объект</source>
        <translation>После какого вопроса консультация показывает только этот объект</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>атрибут №%1</translation>
    </message>
    <message>
        <source>Поле не может быть пустым: прежний текст оставлен.</source>
        <translation>Поле не может быть пустым: прежний текст оставлен.</translation>
    </message>
    <message>
        <source>В тексте есть знак, которого нет в кодировке Windows-1251: прежний текст оставлен.</source>
        <translation>В тексте есть знак, которого нет в кодировке Windows-1251: прежний текст оставлен.</translation>
    </message>
    <message>
        <source>есть картинка</source>
        <translation>есть картинка</translation>
    </message>
    <message>
        <source>нет картинки</source>
        <translation>нет картинки</translation>
    </message>
    <message>
        <source>картинка изменена, не сохранена</source>
        <translation>картинка изменена, не сохранена</translation>
    </message>
    <message>
        <source>картинка убрана, не сохранено</source>
        <translation>картинка убрана, не сохранено</translation>
    </message>
    <message>
        <source>нет картинки: перетащите сюда файл или вставьте картинку</source>
        <translation>нет картинки: перетащите сюда файл или вставьте картинку</translation>
    </message>
    <message>
        <source>картинка</source>
        <translation>картинка</translation>
    </message>
    <message>
        <source>Картинка объекта (из папки «%1»)</source>
        <translation>Картинка объекта (из папки «%1»)</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>«%1»: это не картинка JPEG, PNG или WebP (или файл повреждён)</source>
        <translation>«%1»: это не картинка JPEG, PNG или WebP (или файл повреждён)</translation>
    </message>
    <message>
        <source>«%1»: картинка повреждена, её размер не прочитать</source>
        <translation>«%1»: картинка повреждена, её размер не прочитать</translation>
    </message>
    <message>
        <source>«%1»: картинка слишком велика (%2×%3 точек, больше %4 миллионов): уменьшите её в графическом редакторе</source>
        <translation>«%1»: картинка слишком велика (%2×%3 точек, больше %4 миллионов): уменьшите её в графическом редакторе</translation>
    </message>
    <message>
        <source>«%1»: картинка повреждена и не прочитана</source>
        <translation>«%1»: картинка повреждена и не прочитана</translation>
    </message>
    <message>
        <source>В буфере обмена нет картинки</source>
        <translation>В буфере обмена нет картинки</translation>
    </message>
    <message>
        <source>Картинка слишком велика (%1×%2 точек)</source>
        <translation>Картинка слишком велика (%1×%2 точек)</translation>
    </message>
    <message>
        <source>Картинку не удалось записать как JPEG</source>
        <translation>Картинку не удалось записать как JPEG</translation>
    </message>
    <message>
        <source>«%1»: файл больше %2 МБ — это не картинка для базы</source>
        <translation>«%1»: файл больше %2 МБ — это не картинка для базы</translation>
    </message>
    <message>
        <source>«%1»: файл не прочитан: %2</source>
        <translation>«%1»: файл не прочитан: %2</translation>
    </message>
    <message>
        <source>«%1»: файл больше %2 МБ, картинка не прочитана</source>
        <translation>«%1»: файл больше %2 МБ, картинка не прочитана</translation>
    </message>
</context>
<context>
    <name>PrintModule</name>
    <message>
        <source>Печать</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>страницы</source>
        <translation>страницы</translation>
    </message>
    <message>
        <source>в PDF…</source>
        <translation>в PDF…</translation>
    </message>
    <message>
        <source>печать…</source>
        <translation>печать…</translation>
    </message>
    <message>
        <source>крупнее</source>
        <translation>крупнее</translation>
    </message>
    <message>
        <source>мельче</source>
        <translation>мельче</translation>
    </message>
    <message>
        <source>закрыть</source>
        <translation>закрыть</translation>
    </message>
    <message>
        <source>с картинками</source>
        <translation>с картинками</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>в строке %1 ячеек вместо 6</source>
        <translation>в строке %1 ячеек вместо 6</translation>
    </message>
    <message>
        <source>в строке %1 ячейка вместо 6</source>
        <translation>в строке %1 ячейка вместо 6</translation>
    </message>
    <message>
        <source>в строке %1 ячейки вместо 6</source>
        <translation>в строке %1 ячейки вместо 6</translation>
    </message>
    <message>
        <source>ячейка «имя»</source>
        <translation>ячейка «имя»</translation>
    </message>
    <message>
        <source>вопрос для атрибута №%1</source>
        <translation>вопрос для атрибута №%1</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>атрибут №%1</translation>
    </message>
    <message>
        <source>строка %1 файла</source>
        <translation>строка %1 файла</translation>
    </message>
    <message>
        <source>объект №%1</source>
        <translation>объект №%1</translation>
    </message>
    <message>
        <source>больше 100 знаков</source>
        <translation>больше 100 знаков</translation>
    </message>
    <message>
        <source>меньше 6 ячеек в строке</source>
        <translation>меньше 6 ячеек в строке</translation>
    </message>
    <message>
        <source>больше 6 ячеек в строке</source>
        <translation>больше 6 ячеек в строке</translation>
    </message>
    <message>
        <source>в базе не может быть больше 30 объектов: строки не помещаются</source>
        <translation>в базе не может быть больше 30 объектов: строки не помещаются</translation>
    </message>
    <message>
        <source>файл в кодировке UTF-16: сохраните таблицу в UTF-8 или Windows-1251</source>
        <translation>файл в кодировке UTF-16: сохраните таблицу в UTF-8 или Windows-1251</translation>
    </message>
    <message>
        <source>кавычка посреди ячейки (ячейку с кавычками берут в кавычки целиком, а кавычки внутри неё удваивают; пробелов перед открывающей кавычкой не ставят)</source>
        <translation>кавычка посреди ячейки (ячейку с кавычками берут в кавычки целиком, а кавычки внутри неё удваивают; пробелов перед открывающей кавычкой не ставят)</translation>
    </message>
    <message>
        <source>кавычка открыта и не закрыта до конца файла</source>
        <translation>кавычка открыта и не закрыта до конца файла</translation>
    </message>
    <message>
        <source>пустая ячейка</source>
        <translation>пустая ячейка</translation>
    </message>
    <message>
        <source>перевод строки внутри ячейки</source>
        <translation>перевод строки внутри ячейки</translation>
    </message>
    <message>
        <source>больше 100 знаков (%1)</source>
        <translation>больше 100 знаков (%1)</translation>
    </message>
    <message>
        <source>знак, которого нет в кодировке Windows-1251</source>
        <translation>знак, которого нет в кодировке Windows-1251</translation>
    </message>
    <message>
        <source>знак с кодом 0x98, которого нет в кодировке Windows-1251</source>
        <translation>знак с кодом 0x98, которого нет в кодировке Windows-1251</translation>
    </message>
    <message>
        <source>байты, которые не читаются как UTF-8, а файл помечен как UTF-8</source>
        <translation>байты, которые не читаются как UTF-8, а файл помечен как UTF-8</translation>
    </message>
    <message>
        <source>в базе не может быть больше 30 объектов: не помещаются эта строка и ещё %1 после неё</source>
        <translation>в базе не может быть больше 30 объектов: не помещаются эта строка и ещё %1 после неё</translation>
    </message>
    <message>
        <source>в базе не может быть больше 30 объектов: строка не помещается</source>
        <translation>в базе не может быть больше 30 объектов: строка не помещается</translation>
    </message>
    <message>
        <source>в файле нет заголовка («имя» и пять вопросов), а вопросы просили взять из него</source>
        <translation>в файле нет заголовка («имя» и пять вопросов), а вопросы просили взять из него</translation>
    </message>
    <message>
        <source>в файле нет ни одной строки с объектом: импортировать нечего</source>
        <translation>в файле нет ни одной строки с объектом: импортировать нечего</translation>
    </message>
    <message>
        <source>после импорта в базе не останется ни одного объекта</source>
        <translation>после импорта в базе не останется ни одного объекта</translation>
    </message>
    <message>
        <source>строка %1 файла (заголовок)</source>
        <translation>строка %1 файла (заголовок)</translation>
    </message>
    <message>
        <source>№%1</source>
        <translation>№%1</translation>
    </message>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 и ещё %2</translation>
    </message>
    <message>
        <source>объекты %1</source>
        <translation>объекты %1</translation>
    </message>
    <message>
        <source>строки файла %1</source>
        <translation>строки файла %1</translation>
    </message>
    <message>
        <source>Сохраните таблицу в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»</source>
        <translation>Сохраните таблицу в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»</translation>
    </message>
    <message>
        <source>строка %1 таблицы</source>
        <translation>строка %1 таблицы</translation>
    </message>
    <message>
        <source>ячейка %1</source>
        <translation>ячейка %1</translation>
    </message>
    <message>
        <source>это не таблица, которую можно прочитать (не .ods, не .xlsx и не текст CSV). %1</source>
        <translation>это не таблица, которую можно прочитать (не .ods, не .xlsx и не текст CSV). %1</translation>
    </message>
    <message>
        <source>файл в старом формате Excel (.xls), его прочитать нельзя. %1</source>
        <translation>файл в старом формате Excel (.xls), его прочитать нельзя. %1</translation>
    </message>
    <message>
        <source>это архив, но не таблица .ods или .xlsx (может быть, документ или презентация). %1</source>
        <translation>это архив, но не таблица .ods или .xlsx (может быть, документ или презентация). %1</translation>
    </message>
    <message>
        <source>файл таблицы повреждён: его не удалось распаковать и прочитать. Откройте его в LibreOffice или Excel: если он откроется, сохраните его заново</source>
        <translation>файл таблицы повреждён: его не удалось распаковать и прочитать. Откройте его в LibreOffice или Excel: если он откроется, сохраните его заново</translation>
    </message>
    <message>
        <source>таблица защищена паролем. Откройте её в LibreOffice или Excel и сохраните без пароля</source>
        <translation>таблица защищена паролем. Откройте её в LibreOffice или Excel и сохраните без пароля</translation>
    </message>
    <message>
        <source>в архиве таблицы больше %1 МБ данных: так много в таблице базы (не больше 30 объектов) не бывает, файл не прочитан</source>
        <translation>в архиве таблицы больше %1 МБ данных: так много в таблице базы (не больше 30 объектов) не бывает, файл не прочитан</translation>
    </message>
    <message>
        <source>на первом листе больше %1 заполненных ячеек: в базе их не больше 186 (30 объектов по 6 ячеек), файл не прочитан. Скопируйте объекты базы в отдельную таблицу</source>
        <translation>на первом листе больше %1 заполненных ячеек: в базе их не больше 186 (30 объектов по 6 ячеек), файл не прочитан. Скопируйте объекты базы в отдельную таблицу</translation>
    </message>
    <message>
        <source>в книге нет ни одного листа</source>
        <translation>в книге нет ни одного листа</translation>
    </message>
    <message>
        <source>формула сохранена без значения (так пишут таблицы программы, а не LibreOffice и Excel): откройте таблицу в LibreOffice или Excel и сохраните её</source>
        <translation>формула сохранена без значения (так пишут таблицы программы, а не LibreOffice и Excel): откройте таблицу в LibreOffice или Excel и сохраните её</translation>
    </message>
    <message>
        <source>в файле смешаны кодировки: другие строки в UTF-8, а эта нет (она, похоже, в Windows-1251); сохраните таблицу целиком в одной кодировке</source>
        <translation>в файле смешаны кодировки: другие строки в UTF-8, а эта нет (она, похоже, в Windows-1251); сохраните таблицу целиком в одной кодировке</translation>
    </message>
    <message>
        <source>ячейка %1 (заголовок, %2)</source>
        <translation>ячейка %1 (заголовок, %2)</translation>
    </message>
    <message>
        <source>ячейка %1 (%2)</source>
        <translation>ячейка %1 (%2)</translation>
    </message>
    <message>
        <source>строка %1 таблицы (заголовок)</source>
        <translation>строка %1 таблицы (заголовок)</translation>
    </message>
    <message>
        <source>строки таблицы %1</source>
        <translation>строки таблицы %1</translation>
    </message>
    <message>
        <source>в файле нет ни одной строки</source>
        <translation>в файле нет ни одной строки</translation>
    </message>
    <message>
        <source>в первой ячейке «имя»</source>
        <translation>в первой ячейке «имя»</translation>
    </message>
    <message>
        <source>в файле одна строка, сравнить её не с чем</source>
        <translation>в файле одна строка, сравнить её не с чем</translation>
    </message>
    <message>
        <source>ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце</source>
        <translation>ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце</translation>
    </message>
    <message>
        <source>в ней две пустые ячейки (столбцы %2 и %3)</source>
        <translation>в ней две пустые ячейки (столбцы %2 и %3)</translation>
    </message>
    <message>
        <source>в ней дважды «%1» (столбцы %2 и %3)</source>
        <translation>в ней дважды «%1» (столбцы %2 и %3)</translation>
    </message>
    <message>
        <source>пустая ячейка из столбца %2 есть и ниже, в строке %3</source>
        <translation>пустая ячейка из столбца %2 есть и ниже, в строке %3</translation>
    </message>
    <message>
        <source>«%1» из столбца %2 есть и ниже, в строке %3</source>
        <translation>«%1» из столбца %2 есть и ниже, в строке %3</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>стр. %1 из %2</source>
        <translation>стр. %1 из %2</translation>
    </message>
    <message>
        <source>Квирлон</source>
        <translation>Квирлон</translation>
    </message>
    <message>
        <source>(база без имени)</source>
        <translation>(база без имени)</translation>
    </message>
    <message>
        <source>Вопросы</source>
        <translation>Вопросы</translation>
    </message>
    <message>
        <source>(вопроса нет)</source>
        <translation>(вопроса нет)</translation>
    </message>
    <message>
        <source>Объекты (%1)</source>
        <translation>Объекты (%1)</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>атрибут №%1</translation>
    </message>
    <message>
        <source>Ключ для определения объектов — %1</source>
        <translation>Ключ для определения объектов — %1</translation>
    </message>
</context>
<context>
    <name>SaveResult</name>
    <message>
        <source>База знаний без имени</source>
        <translation>База знаний без имени</translation>
    </message>
    <message>
        <source>База знаний: «%1»</source>
        <translation>База знаний: «%1»</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Дата: %1</translation>
    </message>
    <message>
        <source>Ответов ещё нет.</source>
        <translation>Ответов ещё нет.</translation>
    </message>
    <message>
        <source>Ответы:</source>
        <translation>Ответы:</translation>
    </message>
    <message>
        <source>%1. %2 — %3</source>
        <translation>%1. %2 — %3</translation>
    </message>
    <message>
        <source>Сохранить результат?</source>
        <translation>Сохранить результат?</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>результат теста</source>
        <translation>результат теста</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удалось создать файл «%1»: %2</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует. Заменить его?</source>
        <translation>Файл «%1» уже существует. Заменить его?</translation>
    </message>
    <message>
        <source>Результат записан в файл &quot;%1&quot;</source>
        <translation>Результат записан в файл «%1»</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Ошибка записи в файл</translation>
    </message>
    <message>
        <source>Результат работы экспертной системы сохранен %1</source>
        <translation>Результат работы экспертной системы сохранён в файл %1</translation>
    </message>
</context>
<context>
    <name>StartWindow</name>
    <message>
        <source>Квирлон — выбор базы знаний</source>
        <translation>Квирлон — выбор базы знаний</translation>
    </message>
    <message>
        <source>Баз знаний, открытых раньше, нет. Откройте базу в папке, создайте новую или начните с примера.</source>
        <translation>Баз знаний, открытых раньше, нет. Откройте базу в папке, создайте новую или начните с примера.</translation>
    </message>
    <message>
        <source>&amp;Недавние базы знаний:</source>
        <translation>&amp;Недавние базы знаний:</translation>
    </message>
    <message>
        <source>недавние базы знаний</source>
        <translation>недавние базы знаний</translation>
    </message>
    <message>
        <source>(без имени)</source>
        <translation>(без имени)</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>Открыть &amp;базу…</source>
        <translation>Открыть &amp;базу…</translation>
    </message>
    <message>
        <source>Новая б&amp;аза…</source>
        <translation>Новая б&amp;аза…</translation>
    </message>
    <message>
        <source>&amp;Пример</source>
        <translation>&amp;Пример</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Р&amp;уководство</source>
        <translation>Р&amp;уководство</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <source>файл не открыт</source>
        <translation>файл не открыт</translation>
    </message>
    <message>
        <source>файл кончился раньше записи</source>
        <translation>файл кончился раньше записи</translation>
    </message>
    <message>
        <source>запись прервана</source>
        <translation>запись прервана</translation>
    </message>
    <message>
        <source>файлу не назначено имя</source>
        <translation>файлу не назначено имя</translation>
    </message>
    <message>
        <source>в базе уже 30 объектов</source>
        <translation>в базе уже 30 объектов</translation>
    </message>
    <message>
        <source>файл изменился после того, как его прочли (его изменила другая программа или окно)</source>
        <translation>файл изменился после того, как его прочли (его изменила другая программа или окно)</translation>
    </message>
    <message>
        <source>базу сейчас изменяет другая программа (или другое окно Квирлона): попробуйте ещё раз</source>
        <translation>базу сейчас изменяет другая программа (или другое окно Квирлона): попробуйте ещё раз</translation>
    </message>
    <message>
        <source>прерванное изменение базы не завершено: после него файл базы изменила другая программа</source>
        <translation>прерванное изменение базы не завершено: после него файл базы изменила другая программа</translation>
    </message>
    <message>
        <source>ошибка %1</source>
        <translation>ошибка %1</translation>
    </message>
    <message>
        <source>%1 не до конца (%2): изменение принято, и следующее открытие базы его завершит</source>
        <translation>%1 не до конца (%2): изменение принято, и следующее открытие базы его завершит</translation>
    </message>
    <message>
        <source>%1, но система не подтвердила, что записанное сохранено на диске (%2): при сбое питания изменение может пропасть</source>
        <translation>%1, но система не подтвердила, что записанное сохранено на диске (%2): при сбое питания изменение может пропасть</translation>
    </message>
    <message>
        <source>файловая система, на которой лежит папка «%1», смонтирована только для чтения</source>
        <translation>файловая система, на которой лежит папка «%1», смонтирована только для чтения</translation>
    </message>
    <message>
        <source>нет права записи в папку «%1»</source>
        <translation>нет права записи в папку «%1»</translation>
    </message>
    <message>
        <source>нет права записи в файл «%1»</source>
        <translation>нет права записи в файл «%1»</translation>
    </message>
    <message>
        <source>не открылось преобразование текста из %1 в %2: %3</source>
        <translation>не открылось преобразование текста из %1 в %2: %3</translation>
    </message>
    <message>
        <source>это не обычный файл, а символическая ссылка, устройство, канал или сокет: Квирлон такой файл не открывает и ничего в него не пишет</source>
        <translation>это не обычный файл, а символическая ссылка, устройство, канал или сокет: Квирлон такой файл не открывает и ничего в него не пишет</translation>
    </message>
    <message>
        <source>база открыта только для чтения: изменения не записать</source>
        <translation>база открыта только для чтения: изменения не записать</translation>
    </message>
    <message>
        <source>журнал прерванного изменения базы повреждён: Квирлон не завершает изменение и не удаляет его файлы (что делать, скажет kvirlon --check)</source>
        <translation>журнал прерванного изменения базы повреждён: Квирлон не завершает изменение и не удаляет его файлы (что делать, скажет kvirlon --check)</translation>
    </message>
    <message>
        <source>файл прерванного изменения базы не такой, каким его записали: Квирлон не завершает изменение и не удаляет его файлы (что делать, скажет kvirlon --check)</source>
        <translation>файл прерванного изменения базы не такой, каким его записали: Квирлон не завершает изменение и не удаляет его файлы (что делать, скажет kvirlon --check)</translation>
    </message>
    <message>
        <source>прерванное изменение базы не завершено, а файлы базы уже частью заменены: базу нельзя прочесть, пока изменение не завершит программа, которой разрешена запись в папку (что делать, скажет kvirlon --check)</source>
        <translation>прерванное изменение базы не завершено, а файлы базы уже частью заменены: базу нельзя прочесть, пока изменение не завершит программа, которой разрешена запись в папку (что делать, скажет kvirlon --check)</translation>
    </message>
    <message>
        <source>файл больше, чем может быть файл такого рода: не прочитан</source>
        <translation>файл больше, чем может быть файл такого рода: не прочитан</translation>
    </message>
    <message>
        <source>папку базы нельзя запереть от других программ (в ней нельзя ни прочесть список файлов, ни создать файл): изменения не записать</source>
        <translation>папку базы нельзя запереть от других программ (в ней нельзя ни прочесть список файлов, ни создать файл): изменения не записать</translation>
    </message>
    <message>
        <source>не найден шрифт, которым можно написать текст по-русски (нужен, например, DejaVu Sans из пакета fonts-dejavu-core): без него в PDF вместо букв были бы пустые прямоугольники</source>
        <translation>не найден шрифт, которым можно написать текст по-русски (нужен, например, DejaVu Sans из пакета fonts-dejavu-core): без него в PDF вместо букв были бы пустые прямоугольники</translation>
    </message>
    <message>
        <source>База открыта только для чтения: %1, изменения не записать</source>
        <translation>База открыта только для чтения: %1, изменения не записать</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Экспертная система</source>
        <translation>Экспертная система</translation>
    </message>
    <message>
        <source>Квирлон</source>
        <translation>Квирлон</translation>
    </message>
    <message>
        <source>для начала работы с экспертной системой нажмите &quot;далее&quot;</source>
        <translation>для начала работы с экспертной системой нажмите «запуск»</translation>
    </message>
    <message>
        <source>запуск</source>
        <translation>запуск</translation>
    </message>
    <message>
        <source>далее </source>
        <translation>далее</translation>
    </message>
    <message>
        <source>редактор</source>
        <translation>редактор</translation>
    </message>
    <message>
        <source>результат</source>
        <translation>результат</translation>
    </message>
    <message>
        <source>назад</source>
        <translation>назад</translation>
    </message>
    <message>
        <source>стоп</source>
        <translation>стоп</translation>
    </message>
    <message>
        <source>сохранить  </source>
        <translation>сохранить</translation>
    </message>
    <message>
        <source>подробный результат</source>
        <translation>подробный результат</translation>
    </message>
    <message>
        <source>оболочка экспертных систем</source>
        <translation>оболочка экспертных систем</translation>
    </message>
    <message>
        <source>Тест завершен. Сохранить результат?</source>
        <translation>Тест завершен. Сохранить результат?</translation>
    </message>
    <message>
        <source>( %1 вопрос из 5)</source>
        <translation>(%1 вопрос из 5)</translation>
    </message>
    <message>
        <source>Тест завершен. Сохранить результат и начать заново?</source>
        <translation>Тест завершен. Сохранить результат и начать заново?</translation>
    </message>
    <message>
        <source>Файл базы вопросов не найден.Создать новую базу вопросов?</source>
        <translation>Файл базы вопросов не найден. Создать новую базу вопросов?</translation>
    </message>
    <message>
        <source>Ошибка создания файла БД.</source>
        <translation>Ошибка создания файла БД.</translation>
    </message>
    <message>
        <source>Подключена база знаний: &quot;%1&quot;</source>
        <translation>Подключена база знаний: «%1»</translation>
    </message>
    <message>
        <source>В файле базы объектов больше 30 записей: используются только первые 30 объектов, остальные (%1) пропущены.</source>
        <translation>В файле базы объектов больше 30 записей: используются только первые 30 объектов, остальные (%1) пропущены.</translation>
    </message>
    <message>
        <source>База не открыта: %1</source>
        <translation>База не открыта: %1</translation>
    </message>
    <message>
        <source>Прерванное изменение базы не завершено: %1. Пока его не завершит программа, которой разрешена запись в папку, база открыта такой, какой была до него.</source>
        <translation>Прерванное изменение базы не завершено: %1. Пока его не завершит программа, которой разрешена запись в папку, база открыта такой, какой была до него.</translation>
    </message>
    <message>
        <source>Файл базы вопросов не найден. %1</source>
        <translation>Файл базы вопросов не найден. %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Редактор базы знаний</source>
        <translation>Редактор базы знаний</translation>
    </message>
    <message>
        <source>атрибут №1</source>
        <translation>атрибут №1</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>атрибут №2</source>
        <translation>атрибут №2</translation>
    </message>
    <message>
        <source>атрибут №3</source>
        <translation>атрибут №3</translation>
    </message>
    <message>
        <source>атрибут №4</source>
        <translation>атрибут №4</translation>
    </message>
    <message>
        <source>атрибут №5</source>
        <translation>атрибут №5</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №1</source>
        <translation>вопрос для атрибута №1</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №2</source>
        <translation>вопрос для атрибута №2</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №3</source>
        <translation>вопрос для атрибута №3</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №4</source>
        <translation>вопрос для атрибута №4</translation>
    </message>
    <message>
        <source>вопрос для  атрибута №5</source>
        <translation>вопрос для атрибута №5</translation>
    </message>
    <message>
        <source>имя базы знаний</source>
        <translation>имя базы знаний</translation>
    </message>
    <message>
        <source>очистить </source>
        <translation>очистить</translation>
    </message>
    <message>
        <source>добавить</source>
        <translation>добавить</translation>
    </message>
    <message>
        <source>сохранить</source>
        <translation>сохранить</translation>
    </message>
    <message>
        <source>помощь</source>
        <translation>помощь</translation>
    </message>
    <message>
        <source>таблица…</source>
        <translation>таблица…</translation>
    </message>
    <message>
        <source>Таблица базы знаний: все объекты сразу, правка, удаление, проверка (Ctrl+T)</source>
        <translation>Таблица базы знаний: все объекты сразу, правка, удаление, проверка (Ctrl+T)</translation>
    </message>
    <message>
        <source>В поле есть знак «�», которого нет в кодировке Windows-1251, поэтому ничего не сохранено. Удалите этот знак или верните полю прежний текст.</source>
        <translation>В поле есть знак «�», которого нет в кодировке Windows-1251, поэтому ничего не сохранено. Удалите этот знак или верните полю прежний текст.</translation>
    </message>
    <message>
        <source>Всего обьектов в базе: %1 (из 30)</source>
        <translation>Всего объектов в базе: %1 (из 30)</translation>
    </message>
    <message>
        <source>база знаний не создана</source>
        <translation>база знаний не создана</translation>
    </message>
    <message>
        <source>Текущая база знаний - &quot;%1&quot;</source>
        <translation>Текущая база знаний — «%1»</translation>
    </message>
    <message>
        <source>обьект %1 НЕ добавлен в базу данных</source>
        <translation>объект %1 НЕ добавлен в базу данных</translation>
    </message>
    <message>
        <source>Неправильные параметры обьекта.</source>
        <translation>Неправильные параметры объекта.</translation>
    </message>
    <message>
        <source>В базе уже 30 объектов: больше добавить нельзя.</source>
        <translation>В базе уже 30 объектов: больше добавить нельзя.</translation>
    </message>
    <message>
        <source>Объект не записан в файл &quot;%1&quot;: %2</source>
        <translation>Объект не записан в файл «%1»: %2</translation>
    </message>
    <message>
        <source>обьект &quot;%1&quot; добавлен в базу данных</source>
        <translation>объект «%1» добавлен в базу данных</translation>
    </message>
    <message>
        <source>Неправильно введены вопросы</source>
        <translation>Неправильно введены вопросы</translation>
    </message>
    <message>
        <source>База вопросов НЕ обновлена!</source>
        <translation>База вопросов НЕ обновлена!</translation>
    </message>
    <message>
        <source>Вопросы не записаны в файл &quot;%1&quot;: %2</source>
        <translation>Вопросы не записаны в файл «%1»: %2</translation>
    </message>
    <message>
        <source>База вопросов &quot;%1&quot; обновлена </source>
        <translation>База вопросов «%1» обновлена</translation>
    </message>
    <message>
        <source>Вопросы записаны в файл &quot;%1&quot;</source>
        <translation>Вопросы записаны в файл «%1»</translation>
    </message>
    <message>
        <source>Файл базы данных очищен.Создать новую БД?</source>
        <translation>Файл базы данных очищен. Создать новую БД?</translation>
    </message>
    <message>
        <source>Ошибка создания файла БД.</source>
        <translation>Ошибка создания файла БД.</translation>
    </message>
    <message>
        <source>Введите имя базы и 5 вопросов, которые будет задавать экспертная система</source>
        <translation>Введите имя базы и 5 вопросов, которые будет задавать экспертная система.</translation>
    </message>
</context>
<context>
    <name>TableCommands</name>
    <message>
        <source>правка ячейки</source>
        <translation>правка ячейки</translation>
    </message>
    <message>
        <source>удаление строк</source>
        <translation>удаление строк</translation>
    </message>
    <message>
        <source>перемещение строки</source>
        <translation>перемещение строки</translation>
    </message>
</context>
<context>
    <name>TableWindow</name>
    <message>
        <source>База знаний</source>
        <translation>База знаний</translation>
    </message>
    <message>
        <source>имя базы и вопросы</source>
        <translation>имя базы и вопросы</translation>
    </message>
    <message>
        <source>&amp;имя базы</source>
        <translation>&amp;имя базы</translation>
    </message>
    <message>
        <source>имя базы</source>
        <translation>имя базы</translation>
    </message>
    <message>
        <source>вопрос &amp;1</source>
        <translation>вопрос &amp;1</translation>
    </message>
    <message>
        <source>вопрос 1</source>
        <translation>вопрос 1</translation>
    </message>
    <message>
        <source>вопрос &amp;2</source>
        <translation>вопрос &amp;2</translation>
    </message>
    <message>
        <source>вопрос 2</source>
        <translation>вопрос 2</translation>
    </message>
    <message>
        <source>вопрос &amp;3</source>
        <translation>вопрос &amp;3</translation>
    </message>
    <message>
        <source>вопрос 3</source>
        <translation>вопрос 3</translation>
    </message>
    <message>
        <source>вопрос &amp;4</source>
        <translation>вопрос &amp;4</translation>
    </message>
    <message>
        <source>вопрос 4</source>
        <translation>вопрос 4</translation>
    </message>
    <message>
        <source>вопрос &amp;5</source>
        <translation>вопрос &amp;5</translation>
    </message>
    <message>
        <source>вопрос 5</source>
        <translation>вопрос 5</translation>
    </message>
    <message>
        <source>объекты базы</source>
        <translation>объекты базы</translation>
    </message>
    <message>
        <source>проверка</source>
        <translation>проверка</translation>
    </message>
    <message>
        <source>замечания проверки</source>
        <translation>замечания проверки</translation>
    </message>
    <message>
        <source>&amp;Новая база…</source>
        <translation>&amp;Новая база…</translation>
    </message>
    <message>
        <source>&amp;Открыть базу…</source>
        <translation>&amp;Открыть базу…</translation>
    </message>
    <message>
        <source>Недавние &amp;базы</source>
        <translation>Недавние &amp;базы</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>&amp;Вернуть предыдущую</source>
        <translation>&amp;Вернуть предыдущую</translation>
    </message>
    <message>
        <source>&amp;Импорт таблицы…</source>
        <translation>&amp;Импорт таблицы…</translation>
    </message>
    <message>
        <source>&amp;Экспорт CSV…</source>
        <translation>&amp;Экспорт CSV…</translation>
    </message>
    <message>
        <source>В P&amp;DF…</source>
        <translation>В P&amp;DF…</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Печать…</translation>
    </message>
    <message>
        <source>&amp;Ключ для печати…</source>
        <translation>&amp;Ключ для печати…</translation>
    </message>
    <message>
        <source>Опубликовать как в&amp;еб-страницу…</source>
        <translation>Опубликовать как в&amp;еб-страницу…</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Добавить строку</source>
        <translation>&amp;Добавить строку</translation>
    </message>
    <message>
        <source>&amp;Копировать строку</source>
        <translation>&amp;Копировать строку</translation>
    </message>
    <message>
        <source>&amp;Удалить строки</source>
        <translation>&amp;Удалить строки</translation>
    </message>
    <message>
        <source>В&amp;ыше</source>
        <translation>В&amp;ыше</translation>
    </message>
    <message>
        <source>Н&amp;иже</source>
        <translation>Н&amp;иже</translation>
    </message>
    <message>
        <source>&amp;Имя и вопросы</source>
        <translation>&amp;Имя и вопросы</translation>
    </message>
    <message>
        <source>&amp;Проверка</source>
        <translation>&amp;Проверка</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;База</source>
        <translation>&amp;База</translation>
    </message>
    <message>
        <source>основные действия</source>
        <translation>основные действия</translation>
    </message>
    <message>
        <source>В поле помещается не больше 100 знаков.</source>
        <translation>В поле помещается не больше 100 знаков.</translation>
    </message>
    <message>
        <source>Этого знака нет в кодировке Windows-1251: его нельзя сохранить.</source>
        <translation>Этого знака нет в кодировке Windows-1251: его нельзя сохранить.</translation>
    </message>
    <message>
        <source>%1 («%2»)</source>
        <translation>%1 («%2»)</translation>
    </message>
    <message>
        <source>«%1» — %2</source>
        <translation>«%1» — %2</translation>
    </message>
    <message>
        <source>База не прочитана: %1</source>
        <translation>База не прочитана: %1</translation>
    </message>
    <message>
        <source>%1 записей после первых 30</source>
        <translation>%1 записей после первых 30</translation>
    </message>
    <message>
        <source>%1 байт неполной записи в конце</source>
        <translation>%1 байт неполной записи в конце</translation>
    </message>
    <message>
        <source>В файле базы объектов есть то, чего таблица не показывает: %1. При сохранении таблицы это будет удалено (программа спросит).</source>
        <translation>В файле базы объектов есть то, чего таблица не показывает: %1. При сохранении таблицы это будет удалено (программа спросит).</translation>
    </message>
    <message>
        <source>Таблица базы знаний - &quot;%1&quot; (%2)</source>
        <translation>Таблица базы знаний — «%1» (%2)</translation>
    </message>
    <message>
        <source>В тексте есть знак, которого нет в кодировке Windows-1251: прежний текст оставлен.</source>
        <translation>В тексте есть знак, которого нет в кодировке Windows-1251: прежний текст оставлен.</translation>
    </message>
    <message>
        <source>вопрос %1</source>
        <translation>вопрос %1</translation>
    </message>
    <message>
        <source>новая строка</source>
        <translation>новая строка</translation>
    </message>
    <message>
        <source>копия строки</source>
        <translation>копия строки</translation>
    </message>
    <message>
        <source>Удалить строку %1?</source>
        <translation>Удалить строку %1?</translation>
    </message>
    <message>
        <source>Удалить строки %1?</source>
        <translation>Удалить строки %1?</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>атрибут №%1</source>
        <translation>атрибут №%1</translation>
    </message>
    <message>
        <source>Объект №%1, %2: %3 Таблица не сохранена.</source>
        <translation>Объект №%1, %2: %3 Таблица не сохранена.</translation>
    </message>
    <message>
        <source>поле пусто.</source>
        <translation>поле пусто.</translation>
    </message>
    <message>
        <source>В файле базы объектов есть то, чего таблица не показывает: %1 записей после первых 30 и %2 байт неполной записи. Сохранение таблицы удалит их (прежний файл останется резервной копией &quot;%3&quot;). Сохранить?</source>
        <translation>В файле базы объектов есть то, чего таблица не показывает: %1 записей после первых 30 и %2 байт неполной записи. Сохранение таблицы удалит их (прежний файл останется резервной копией «%3»). Сохранить?</translation>
    </message>
    <message>
        <source>Нечего сохранять: таблица не изменена.</source>
        <translation>Нечего сохранять: таблица не изменена.</translation>
    </message>
    <message>
        <source>Нечего сохранять: таблица такая же, как в файлах базы.</source>
        <translation>Нечего сохранять: таблица такая же, как в файлах базы.</translation>
    </message>
    <message>
        <source>База не сохранена: %1</source>
        <translation>База не сохранена: %1</translation>
    </message>
    <message>
        <source>Сохранено объектов: %1. Прежний файл — &quot;%2&quot;.</source>
        <translation>Сохранено объектов: %1. Прежний файл — «%2».</translation>
    </message>
    <message>
        <source>Сохранены имя базы и вопросы.</source>
        <translation>Сохранены имя базы и вопросы.</translation>
    </message>
    <message>
        <source>База записана</source>
        <translation>База записана</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; изменился после того, как таблица его прочла (его мог изменить редактор или другая копия программы). Таблица не сохранена. Ваши изменения касаются других объектов: их можно наложить на новую версию и сохранить. Можно сохранить вашу версию как новую базу или прочитать файлы заново (ваши изменения пропадут).</source>
        <translation>Файл «%1» изменился после того, как таблица его прочла (его мог изменить редактор или другая копия программы). Таблица не сохранена. Ваши изменения касаются других объектов: их можно наложить на новую версию и сохранить. Можно сохранить вашу версию как новую базу или прочитать файлы заново (ваши изменения пропадут).</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; изменился после того, как таблица его прочла (его мог изменить редактор или другая копия программы). Таблица не сохранена. Ваши изменения и изменения другой программы касаются одних и тех же объектов. Можно сохранить вашу версию как новую базу или прочитать файлы заново (ваши изменения пропадут).</source>
        <translation>Файл «%1» изменился после того, как таблица его прочла (его мог изменить редактор или другая копия программы). Таблица не сохранена. Ваши изменения и изменения другой программы касаются одних и тех же объектов. Можно сохранить вашу версию как новую базу или прочитать файлы заново (ваши изменения пропадут).</translation>
    </message>
    <message>
        <source>Изменения не наложены: файлы базы снова изменились. Сохраните таблицу ещё раз</source>
        <translation>Изменения не наложены: файлы базы снова изменились. Сохраните таблицу ещё раз</translation>
    </message>
    <message>
        <source>Ваши изменения наложены на новую версию базы: проверьте таблицу и сохраните её.</source>
        <translation>Ваши изменения наложены на новую версию базы: проверьте таблицу и сохраните её.</translation>
    </message>
    <message>
        <source>Сохранить как новую базу: выберите или создайте для неё пустую папку</source>
        <translation>Сохранить как новую базу: выберите или создайте для неё пустую папку</translation>
    </message>
    <message>
        <source>В папке &quot;%1&quot; уже есть база знаний: выберите пустую папку</source>
        <translation>В папке «%1» уже есть база знаний: выберите пустую папку</translation>
    </message>
    <message>
        <source>Новая база не записана: %1</source>
        <translation>Новая база не записана: %1</translation>
    </message>
    <message>
        <source>Новая база записана</source>
        <translation>Новая база записана</translation>
    </message>
    <message>
        <source>Вернуть файл базы объектов, каким он был до последнего сохранения таблицы или очистки (&quot;%1&quot;)? Нынешний файл станет резервной копией, так что это можно отменить тем же способом. Несохраненные изменения в таблице будут потеряны.</source>
        <translation>Вернуть файл базы объектов, каким он был до последнего сохранения таблицы или очистки («%1»)? Нынешний файл станет резервной копией, так что это можно отменить тем же способом. Несохранённые изменения в таблице будут потеряны.</translation>
    </message>
    <message>
        <source>Вернуть файл базы объектов, каким он был до последнего сохранения таблицы или очистки (&quot;%1&quot;)? Нынешний файл станет резервной копией, так что это можно отменить тем же способом.</source>
        <translation>Вернуть файл базы объектов, каким он был до последнего сохранения таблицы или очистки («%1»)? Нынешний файл станет резервной копией, так что это можно отменить тем же способом.</translation>
    </message>
    <message>
        <source>Резервной копии базы объектов нет: возвращать нечего.</source>
        <translation>Резервной копии базы объектов нет: возвращать нечего.</translation>
    </message>
    <message>
        <source>Предыдущий файл не возвращен: %1</source>
        <translation>Предыдущий файл не возвращён: %1</translation>
    </message>
    <message>
        <source>Возвращен предыдущий файл базы объектов.</source>
        <translation>Возвращён предыдущий файл базы объектов.</translation>
    </message>
    <message>
        <source>Предыдущий файл базы объектов возвращен</source>
        <translation>Предыдущий файл базы объектов возвращён</translation>
    </message>
    <message>
        <source>Импорт объектов из таблицы</source>
        <translation>Импорт объектов из таблицы</translation>
    </message>
    <message>
        <source>Таблицы (*.csv *.ods *.xlsx)</source>
        <translation>Таблицы (*.csv *.ods *.xlsx)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Файл не прочитан: %1</source>
        <translation>Файл не прочитан: %1</translation>
    </message>
    <message>
        <source>Файл не прочитан как таблица: %1</source>
        <translation>Файл не прочитан как таблица: %1</translation>
    </message>
    <message>
        <source>импорт из CSV</source>
        <translation>импорт из CSV</translation>
    </message>
    <message>
        <source>импорт из таблицы ODS</source>
        <translation>импорт из таблицы ODS</translation>
    </message>
    <message>
        <source>импорт из таблицы XLSX</source>
        <translation>импорт из таблицы XLSX</translation>
    </message>
    <message>
        <source>В файле нет ни одной строки с объектом: после импорта в таблице не останется объектов. Всё равно импортировать?</source>
        <translation>В файле нет ни одной строки с объектом: после импорта в таблице не останется объектов. Всё равно импортировать?</translation>
    </message>
    <message>
        <source>вопросы не взяты из файла:</source>
        <translation>вопросы не взяты из файла:</translation>
    </message>
    <message>
        <source>Из файла взято объектов: %1.</source>
        <translation>Из файла взято объектов: %1.</translation>
    </message>
    <message>
        <source>Заголовка нет: первая строка файла — объект.</source>
        <translation>Заголовка нет: первая строка файла — объект.</translation>
    </message>
    <message>
        <source>Первая строка файла — заголовок, вопросы взяты из него.</source>
        <translation>Первая строка файла — заголовок, вопросы взяты из него.</translation>
    </message>
    <message>
        <source>Первая строка файла — заголовок, вопросы таблицы прежние.</source>
        <translation>Первая строка файла — заголовок, вопросы таблицы прежние.</translation>
    </message>
    <message>
        <source>Имя базы «%1» — по имени файла.</source>
        <translation>Имя базы «%1» — по имени файла.</translation>
    </message>
    <message>
        <source>Сохраните таблицу, чтобы записать их в базу.</source>
        <translation>Сохраните таблицу, чтобы записать их в базу.</translation>
    </message>
    <message>
        <source>… и ещё %1</source>
        <translation>… и ещё %1</translation>
    </message>
    <message>
        <source>%1 Не принято:
%2
Отмеченные ячейки исправьте в таблице, потом сохраните её.</source>
        <translation>%1 Не принято:
%2
Отмеченные ячейки исправьте в таблице, потом сохраните её.</translation>
    </message>
    <message>
        <source>это файл базы знаний, экспорт не пишется поверх базы</source>
        <translation>это файл базы знаний, экспорт не пишется поверх базы</translation>
    </message>
    <message>
        <source>Записано в &quot;%1&quot;.</source>
        <translation>Записано в «%1».</translation>
    </message>
    <message>
        <source>Экспорт объектов в таблицу CSV</source>
        <translation>Экспорт объектов в таблицу CSV</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>Таблицы CSV (*.csv)</translation>
    </message>
    <message>
        <source>Таблица CSV не записана: %1</source>
        <translation>Таблица CSV не записана: %1</translation>
    </message>
    <message>
        <source>База для печати (PDF)</source>
        <translation>База для печати (PDF)</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>Документы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PDF не записан: %1</source>
        <translation>PDF не записан: %1</translation>
    </message>
    <message>
        <source>Опубликовать как веб-страницу</source>
        <translation>Опубликовать как веб-страницу</translation>
    </message>
    <message>
        <source>Веб-страницы (*.html *.htm)</source>
        <translation>Веб-страницы (*.html *.htm)</translation>
    </message>
    <message>
        <source>Веб-страница не записана: %1</source>
        <translation>Веб-страница не записана: %1</translation>
    </message>
    <message>
        <source>Отправлено на печать.</source>
        <translation>Отправлено на печать.</translation>
    </message>
    <message>
        <source>Ключ для печати (PDF)</source>
        <translation>Ключ для печати (PDF)</translation>
    </message>
    <message>
        <source> — ключ.pdf</source>
        <translation> — ключ.pdf</translation>
    </message>
    <message>
        <source>Ключ отправлен на печать.</source>
        <translation>Ключ отправлен на печать.</translation>
    </message>
    <message>
        <source>проверка: замечаний нет</source>
        <translation>проверка: замечаний нет</translation>
    </message>
    <message>
        <source>проверка: замечаний %1</source>
        <translation>проверка: замечаний %1</translation>
    </message>
    <message>
        <source>Таблица изменена. Сохранить изменения в файлах базы?</source>
        <translation>Таблица изменена. Сохранить изменения в файлах базы?</translation>
    </message>
    <message>
        <source>&amp;Консультация</source>
        <translation>&amp;Консультация</translation>
    </message>
    <message>
        <source>&amp;Редактор (классический)</source>
        <translation>&amp;Редактор (классический)</translation>
    </message>
    <message>
        <source>&amp;Руководство</source>
        <translation>&amp;Руководство</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Таблица изменена, а консультация и редактор работают с базой в файлах. Сохранить изменения сначала? Несохранённые изменения останутся в таблице.</source>
        <translation>Таблица изменена, а консультация и редактор работают с базой в файлах. Сохранить изменения сначала? Несохранённые изменения останутся в таблице.</translation>
    </message>
    <message>
        <source>Картинка из &amp;файла…</source>
        <translation>Картинка из &amp;файла…</translation>
    </message>
    <message>
        <source>Вст&amp;авить картинку</source>
        <translation>Вст&amp;авить картинку</translation>
    </message>
    <message>
        <source>У&amp;брать картинку</source>
        <translation>У&amp;брать картинку</translation>
    </message>
    <message>
        <source>База не сохранена: у объекта с новым именем оказалась бы чужая картинка «%1». Переименуйте или уберите этот файл либо выберите другое имя</source>
        <translation>База не сохранена: у объекта с новым именем оказалась бы чужая картинка «%1». Переименуйте или уберите этот файл либо выберите другое имя</translation>
    </message>
    <message>
        <source>Картинок записано или удалено: %1.</source>
        <translation>Картинок записано или удалено: %1.</translation>
    </message>
    <message>
        <source>%1 КБ</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>Записано в &quot;%1&quot; (%2).</source>
        <translation>Записано в &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Веб-страница занимает %1: на телефоне с медленной связью она будет долго открываться. Уменьшите картинки объектов или уберите часть из них.</source>
        <translation>Веб-страница занимает %1: на телефоне с медленной связью она будет долго открываться. Уменьшите картинки объектов или уберите часть из них.</translation>
    </message>
    <message>
        <source>картинка</source>
        <translation>картинка</translation>
    </message>
    <message>
        <source>картинка объекта</source>
        <translation>картинка объекта</translation>
    </message>
    <message>
        <source>картинка объекта «%1»</source>
        <translation>картинка объекта «%1»</translation>
    </message>
    <message>
        <source>объект не выбран</source>
        <translation>объект не выбран</translation>
    </message>
    <message>
        <source>нет картинки: выберите файл, перетащите его на строку или вставьте картинку из буфера обмена</source>
        <translation>нет картинки: выберите файл, перетащите его на строку или вставьте картинку из буфера обмена</translation>
    </message>
    <message>
        <source>Картинка не добавлена: %1</source>
        <translation>Картинка не добавлена: %1</translation>
    </message>
    <message>
        <source>%1 Сохраните таблицу, чтобы записать её в папку «%2».</source>
        <translation>%1 Сохраните таблицу, чтобы записать её в папку «%2».</translation>
    </message>
    <message>
        <source>Картинка объекта «%1» — из файла «%2».</source>
        <translation>Картинка объекта «%1» — из файла «%2».</translation>
    </message>
    <message>
        <source>Картинка объекта «%1»</source>
        <translation>Картинка объекта «%1»</translation>
    </message>
    <message>
        <source>Картинки (*.jpg *.jpeg *.png *.webp)</source>
        <translation>Картинки (*.jpg *.jpeg *.png *.webp)</translation>
    </message>
    <message>
        <source>В буфере обмена нет картинки: скопируйте картинку или файл с ней.</source>
        <translation>В буфере обмена нет картинки: скопируйте картинку или файл с ней.</translation>
    </message>
    <message>
        <source>Картинка объекта «%1» — из буфера обмена.</source>
        <translation>Картинка объекта «%1» — из буфера обмена.</translation>
    </message>
    <message>
        <source>Картинка объекта «%1» убрана. Файл удаляется при сохранении таблицы.</source>
        <translation>Картинка объекта «%1» убрана. Файл удаляется при сохранении таблицы.</translation>
    </message>
</context>
<context>
    <name>UndoActions</name>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Отменить %1</source>
        <translation>&amp;Отменить: %1</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Повторить %1</source>
        <translation>&amp;Повторить: %1</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Чтобы страница задавала вопросы по одному, включите в браузере JavaScript. Без него определяйте объект по этому ключу.</source>
        <translation>Чтобы страница задавала вопросы по одному, включите в браузере JavaScript. Без него определяйте объект по этому ключу.</translation>
    </message>
    <message>
        <source>назад к шагу %1</source>
        <translation>назад к шагу %1</translation>
    </message>
    <message>
        <source>Ваши ответы</source>
        <translation>Ваши ответы</translation>
    </message>
    <message>
        <source>У этого вопроса нет вариантов ответа: ни у одного объекта не указано это значение. Выберите «не знаю», вернитесь назад или начните заново.</source>
        <translation>У этого вопроса нет вариантов ответа: ни у одного объекта не указано это значение. Выберите «не знаю», вернитесь назад или начните заново.</translation>
    </message>
    <message>
        <source>не знаю</source>
        <translation>не знаю</translation>
    </message>
    <message>
        <source>далее</source>
        <translation>далее</translation>
    </message>
    <message>
        <source>назад</source>
        <translation>назад</translation>
    </message>
    <message>
        <source>начать заново</source>
        <translation>начать заново</translation>
    </message>
    <message>
        <source> подробный результат</source>
        <translation> подробный результат</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Выберите ответ: здесь появятся объекты, которые ему подходят.</source>
        <translation>Выберите ответ: здесь появятся объекты, которые ему подходят.</translation>
    </message>
    <message>
        <source>Вопрос %1</source>
        <translation>Вопрос %1</translation>
    </message>
    <message>
        <source>Вопрос %1 из 5</source>
        <translation>Вопрос %1 из 5</translation>
    </message>
    <message>
        <source>(без имени)</source>
        <translation>(без имени)</translation>
    </message>
    <message>
        <source>значения нет</source>
        <translation>значения нет</translation>
    </message>
    <message>
        <source>%1: %2 — %3, а выбрано «%4»</source>
        <translation>%1: %2 — %3, а выбрано «%4»</translation>
    </message>
    <message>
        <source>подходят: %1 из %2</source>
        <translation>подходят: %1 из %2</translation>
    </message>
    <message>
        <source>не подходят: %1</source>
        <translation>не подходят: %1</translation>
    </message>
    <message>
        <source>Тест завершен: все пять вопросов пройдены. Чтобы пройти его еще раз, нажмите «начать заново».</source>
        <translation>Тест завершен: все пять вопросов пройдены. Чтобы пройти его еще раз, нажмите «начать заново».</translation>
    </message>
    <message>
        <source>База знаний без названия</source>
        <translation>База знаний без названия</translation>
    </message>
    <message>
        <source>Консультация по базе знаний, сделанной в программе Квирлон. Страница создана %1.</source>
        <translation>Консультация по базе знаний, сделанной в программе Квирлон. Страница создана %1.</translation>
    </message>
    <message>
        <source>закрыть</source>
        <translation>закрыть</translation>
    </message>
    <message>
        <source>картинка крупно: %1</source>
        <translation>картинка крупно: %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>kvirlon: Квирлон уже запущен, но не отвечает; открывается ещё одно окно</source>
        <translation>kvirlon: Квирлон уже запущен, но не отвечает; открывается ещё одно окно</translation>
    </message>
</context>
</TS>
