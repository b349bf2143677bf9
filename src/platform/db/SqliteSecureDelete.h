#pragma once

// Every connection the process opens to an embedded database overwrites with zeros what it deletes
// or rewrites (the engine's secure_delete), whatever its library was built with: a card masked or
// a row purged leaves no readable copy in the free space of the database's pages. The write-ahead
// log keeps the pages as they were until a checkpoint empties it (Dialect::wipeSql, RemovedCopies).
namespace SqliteSecureDelete {

// Has the engine set secure_delete on every connection opened after this call, in any thread (an
// extension the engine runs at each open, the first pages not yet read). False, with nothing set,
// where the engine's library or its functions are not found.
bool install();

} // namespace SqliteSecureDelete
