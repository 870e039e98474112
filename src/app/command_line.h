#pragma once
// The command line: kvirlon [FOLDER] opens the windows on the base in FOLDER;
// --check, --export-csv, --import-csv (or --import), --export-pdf,
// --export-html and --export-key work on that base without a window or a
// display.

#include <QString>
#include <QStringList>

// How a mode ends.
enum ExitStatus : int {
  kExitDone = 0,      // done; for --check: nothing found
  kExitRefused = 1,   // refused, nothing written; for --check: something found
  kExitError = 2,     // a folder or file unreadable or unwritable, a file that is not
                      // text, a wrong command line: nothing written
  kExitUnsynced = 3,  // written, but the system did not confirm it reached the disk
};

struct CommandLine {
  enum class Mode {
    kWindows,
    kCheck,
    kExportCsv,
    kImportCsv,
    kExportPdf,
    kExportHtml,
    kExportKey,
    kExit
  };
  Mode mode = Mode::kWindows;
  QString folder;  // empty: the current folder
  QString file;    // the CSV, PDF, HTML or text file, absolute, or "-"
  bool cp1251 = false;
  bool key_text = false;  // the key as UTF-8 text rather than PDF
  QString key_format;     // --format: "pdf", "txt", or empty when not given
  bool replace = false;
  bool questions = false;
  bool allow_empty = false;
  QString name;  // --name: the base name (empty: none given)
  // --header: whether the table's first row is its header.
  enum class Header { kAuto, kYes, kNo };
  Header header = Header::kAuto;
  // --import-csv into a FOLDER that does not exist yet: made when the import
  // is written.
  bool make_folder = false;
  // --start: started from the desktop's menu; with no FOLDER, the last base
  // used or the start window.
  bool start = false;
  // --pictures: the objects' pictures in the printed pages and the web page
  // (kAuto: when there are any).
  enum class Pictures { kAuto, kYes, kNo };
  Pictures pictures = Pictures::kAuto;
  // For kExit: what to print and the status to end with.
  QString out, err;
  int status = 0;
};

// Reads the arguments (argv[0] first); needs no application object.
CommandLine ParseCommandLine(const QStringList& arguments);

// Makes FOLDER the working folder; false with the reason in `error`. With
// `missing_ok`, a FOLDER that does not exist is no error: `missing` tells.
bool EnterFolder(const QString& folder, QString& error, bool missing_ok = false,
                 bool* missing = nullptr);

// Runs one of the modes that open no window; returns the exit status
// (command_modes.cpp).
int RunTool(const CommandLine& command);
