#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

// The program's own libraries that are loaded when first needed rather than with the program, so
// that the outside libraries they draw in (Qt Charts and its OpenGL) cost the start nothing. A
// module is looked for where the install rules put it beside the programs, then, for a program
// run from its build folder, in that folder's modules. A module stays loaded to the end.
namespace OnDemandModule {

// The folders looked in, in order.
QStringList folders();

// The function 'symbol' of the module 'name' ("quorvel_graphs"); null with 'error' set when the
// module or its function is missing.
QFunctionPointer resolve(const QString& name, const char* symbol, QString* error = nullptr);

} // namespace OnDemandModule
