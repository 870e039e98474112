<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Kvirlon, an expert system shell. Without an option it opens the program's windows on the knowledge base in FOLDER (the current folder by default).</source>
        <translation>Квирлон — оболочка экспертных систем. Без параметров открывает окна программы на базе знаний в папке FOLDER (по умолчанию — в текущей папке).</translation>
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
        <source>Write the objects as a CSV table ("-": to standard output).</source>
        <translation>Записать объекты в таблицу CSV ("-" — на стандартный вывод).</translation>
    </message>
    <message>
        <source>Encoding for --export-csv: utf-8 (the default, with a byte order mark) or cp1251.</source>
        <translation>Кодировка для --export-csv: utf-8 (по умолчанию, с меткой порядка байтов) или cp1251.</translation>
    </message>
    <message>
        <source>Add objects from a table: a spreadsheet (.ods, .xlsx: its first sheet) or a CSV table ("-": from standard input).</source>
        <translation>Добавить объекты из таблицы: из файла .ods или .xlsx (с первого листа) или из таблицы CSV ("-" — со стандартного ввода).</translation>
    </message>
    <message>
        <source>With --import-csv: whether the table's first row is its header (a name cell and five questions): yes, no, or auto (the default: yes when its first cell is "имя", or when none of its cells is repeated in it or met again below it in its column).</source>
        <translation>С --import-csv: заголовок ли первая строка таблицы (ячейка имени и пять вопросов): yes — да, no — нет, auto — угадать (по умолчанию: да, если в первой ячейке "имя" или если ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце).</translation>
    </message>
    <message>
        <source>With --import-csv: replace the objects instead of adding them.</source>
        <translation>С --import-csv: заменить объекты, а не добавить.</translation>
    </message>
    <message>
        <source>With --import-csv: replace the questions with those of the table's header.</source>
        <translation>С --import-csv: заменить вопросы вопросами из заголовка таблицы.</translation>
    </message>
    <message>
        <source>Write the base for printing as a PDF file.</source>
        <translation>Записать базу для печати в PDF.</translation>
    </message>
    <message>
        <source>Write the identification key of the base: numbered steps, each a question and where each of its answers leads ("-": text to standard output).</source>
        <translation>Записать ключ для определения объектов базы: пронумерованные шаги, на каждом вопрос и куда ведёт каждый его ответ ("-" — текстом на стандартный вывод).</translation>
    </message>
    <message>
        <source>For --export-key: pdf (the default) or txt (UTF-8 text); a FILE ending in .txt is text unless --format says otherwise.</source>
        <translation>Для --export-key: pdf (по умолчанию) или txt (текст UTF-8); FILE с окончанием .txt пишется текстом, если --format не велит иначе.</translation>
    </message>
    <message>
        <source>For --export-pdf, --export-key (PDF) and --export-html: whether each object&apos;s picture (from the folder &quot;изображения&quot;) is shown; yes by default when there are any.</source>
        <translation>Для --export-pdf, --export-key (PDF) и --export-html: показывать ли картинку каждого объекта (из папки «изображения»); по умолчанию да, когда картинки есть.</translation>
    </message>
    <message>
        <source>The knowledge base's folder (the current folder by default).</source>
        <translation>Папка базы знаний (по умолчанию — текущая).</translation>
    </message>
    <message>
        <source>Write the consultation of the base as one web page that works in any browser, with no network ("-" for standard output).</source>
        <translation>Записать консультацию по базе как одну веб-страницу, которая работает в любом браузере без сети ("-" — на стандартный вывод).</translation>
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
        <source>With --import-csv: the base's name. Without it a base that has no name takes the table file's name without its extension.</source>
        <translation>С --import-csv: имя базы. Без него база без имени получает имя файла таблицы без расширения.</translation>
    </message>
    <message>
        <source>Started from the desktop's menu: without FOLDER, open the base used last, or offer a choice of bases in the start window.</source>
        <translation>Запуск из меню рабочего стола: без FOLDER открыть базу, с которой работали последней, или предложить выбрать базу в начальном окне.</translation>
    </message>
</context>
</TS>