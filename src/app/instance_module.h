#pragma once
// The entry point of the instance module (kvirlon-instance), which the
// program loads only when started from the desktop's menu and no other
// program runs, so that a start from a terminal, and a start that hands
// over, never load Qt's network library: its one declaration, for the
// module that defines it and the program that looks it up.

#include <QtGlobal>

class QObject;

extern "C" {
// Listens at `path`, replacing what a program that died left there: each
// folder handed over goes to `receive` (UTF-8) from the event loop, after
// the sender was told it was taken. The server (the caller's to delete), or
// null when the socket cannot be made.
Q_DECL_EXPORT QObject* KvirlonListen(const char* path,
                                     void (*receive)(const char* folder, void* context), void* context);
}

using ListenEntry = QObject* (*)(const char* path, void (*receive)(const char* folder, void* context),
                                 void* context);
inline constexpr const char* kListenEntry = "KvirlonListen";
