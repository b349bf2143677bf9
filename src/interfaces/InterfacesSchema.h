#pragma once

#include <platform/db/Schema.h>

// The tables of the outside interfaces: the limousine field mapping and the interface field
// translations (IFTranslate).
Schema::Part InterfacesSchema();
