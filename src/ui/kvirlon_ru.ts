<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Kvirlon, an expert system shell. Without an option it opens the program's windows on the knowledge base in FOLDER (the current folder by default).</source>
        <translation>Квирлон — оболочка экспертных систем. Без ключей открывает окна программы на базе знаний в папке FOLDER (по умолчанию — в текущей папке).</translation>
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
        <source>Add objects from a CSV table ("-": from standard input).</source>
        <translation>Добавить объекты из таблицы CSV ("-" — со стандартного ввода).</translation>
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
        <source>The knowledge base's folder (the current folder by default).</source>
        <translation>Папка базы знаний (по умолчанию — текущая).</translation>
    </message>
</context>
</TS>