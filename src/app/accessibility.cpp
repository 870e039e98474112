/*
 * Registers a factory that gives the four top-level window classes a window role for assistive
 * technology; for any other object it returns null, leaving that object to Qt's other interfaces.
 */
#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* WindowInterface(const QString& class_name, QObject* object) {
  if ((class_name == QLatin1String("TForm1") || class_name == QLatin1String("TForm2") ||
       class_name == QLatin1String("TableWindow") || class_name == QLatin1String("HelpWindow")) &&
      object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallWindowAccessibility() { QAccessible::installFactory(WindowInterface); }
