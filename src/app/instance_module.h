#pragma once
// The entry points of the instance module (kvirlon-instance), which the
// program loads only when started from the desktop's menu, so that a start
// from a terminal never loads Qt's network library: their one declaration,
// for the module that defines them and the program that looks them up.

#include <QtGlobal>

class QObject;

extern "C" {
// Hands `folder` (UTF-8, empty for none) to the program listening at the
// socket `path`: 1 when it took it, 0 when no program listens there, -1
// when one is there but did not answer within `timeout_ms`.
Q_DECL_EXPORT int KvirlonHandOver(const char* path, const char* folder, int timeout_ms);
// Listens at `path`, replacing what a program that died left there: each
// folder handed over goes to `receive` (UTF-8) from the event loop, after
// the sender was told it was taken. The server (the caller's to delete), or
// null when the socket cannot be made.
Q_DECL_EXPORT QObject* KvirlonListen(const char* path,
                                     void (*receive)(const char* folder, void* context), void* context);
}

using HandOverEntry = int (*)(const char* path, const char* folder, int timeout_ms);
using ListenEntry = QObject* (*)(const char* path, void (*receive)(const char* folder, void* context),
                                 void* context);
inline constexpr const char* kHandOverEntry = "KvirlonHandOver";
inline constexpr const char* kListenEntry = "KvirlonListen";
