#pragma once

#include <QString>

// Whether a file name is one of the picture kinds the photo folder lists (any letter case).
bool IsPictureFile(const QString& name);

// The name first proposed for a copy of 'source' in the photo folder 'folder': "Item_" + the
// hint + the source's suffix, or the source's own name when there is no hint or that name is
// taken; empty when the proposal is taken too.
QString ProposedPhotoName(const QString& folder, const QString& hint, const QString& source);

enum class PhotoNameCheck {
    Accepted, // 'name' holds the file name to copy to
    Again,    // too short or empty: ask again, no message, proposing 'name'
    Folder,   // names a folder, not a file: "The file name may not name a folder. ..."
    Present,  // a file of that name is in the folder: "File Present"
};

// Checks a typed answer: trimmed, the source's suffix added when it has no ".", at least six
// characters, a bare file name not yet in the folder.
PhotoNameCheck CheckPhotoName(const QString& folder, const QString& typed, const QString& source, QString* name);

// Copies the source into the folder under the name; never replaces a file (a name taken at
// another desk meanwhile fails with 'present' set).
bool CopyPhotoIntoFolder(const QString& source, const QString& folder, const QString& name, bool* present);
