#pragma once
// The entry points of the print module (kvirlon-print), which the program
// loads only when the user prints or previews: their one declaration, for
// the module that defines them and the program that looks them up by name.

#include <QtGlobal>

class QWidget;
struct PrintJob;

extern "C" {
// The print dialog, then the job's pages printed: a PrintOutcome.
Q_DECL_EXPORT int KvirlonPrintPages(QWidget* parent, const PrintJob* job);
// The job's pages in a preview with its buttons: a PreviewChoice.
Q_DECL_EXPORT int KvirlonPreviewPages(QWidget* parent, const PrintJob* job);
}

// Both have this type; the names to look them up by.
using PrintModuleEntry = int (*)(QWidget* parent, const PrintJob* job);
inline constexpr const char* kPrintPagesEntry = "KvirlonPrintPages";
inline constexpr const char* kPreviewPagesEntry = "KvirlonPreviewPages";
