#pragma once

class SystemLibrary;

// The embedded engine's library, the one Qt's SQLite driver loads, for the engine's own functions
// the driver does not offer. Loaded at the first call and kept for the life of the process.
SystemLibrary& SqliteLibrary();
