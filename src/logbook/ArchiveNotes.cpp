/*
 * Adds notes to archived logbook entries and stores the lengthened text. ArchiveNoteText builds
 * the full new text, and UpdateArchiveText splits such a text between the entry's own row and its
 * text rows. The row update, the text rows and the index change share one transaction, so a
 * failure at any of them undoes them all.
 */
#include "ArchiveNotes.h"

#include "EntryText.h"
#include "LogbookWriter.h"
#include "StoreErrors.h"

#include <common/SqlText.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

QString ArchiveNoteText(const QString& runningText, const QString& note, const QString& initials, const QDateTime& when)
{
    const QString marker = TrimBlanks(runningText).isEmpty() ? QStringLiteral(" ~~Post-Archive Note~~ ")
                                                             : QStringLiteral(" ~~~Post-Archive Note~~~ ");
    // The note is copied first because replace changes the string it is called on. A note "a|b" on
    // the text "Door open" gives "Door open ~~~Post-Archive Note~~~ a!b" and then the stamp.
    return runningText + marker + QString(note).replace(QLatin1Char('|'), QLatin1Char('!')) + NoteStamp(initials, when);
}

qint32 UpdateArchiveText(qint32 logId, const QString& text)
{
    const QString procedure = QStringLiteral("UpdateArchiveText");
    const EntryTextSplit split = SplitEntryText(text);
    QSqlError error;
    {
        // The inner block ends the transaction before the error box opens, so none stays open
        // while the user reads it.
        Transaction transaction(Db::main());
        if (!transaction.isActive()) {
            error = TransactionError(transaction);
        } else {
            QSqlQuery update(transaction.db());
            Sql::prepare(update, QStringLiteral("UPDATE LogbookArch SET NoteField = ? WHERE LogID = ?"));
            update.addBindValue(Sql::bindable(split.noteField));
            update.addBindValue(logId);
            LogbookWriter writer(transaction, false);
            // An update that matches no row is not an SQL error, so the row count has to reveal an
            // entry that has gone.
            if (!Sql::runPrepared(update))
                error = update.lastError();
            else if (update.numRowsAffected() != 1)
                error = EntryGoneError();
            else if (!writer.deleteText(LogSource::Archive, logId) ||
                     !writer.insertText(LogSource::Archive, logId, split.rest) ||
                     !writer.indexEntry(LogSource::Archive, logId, false))
                error = writer.lastError();
            update.finish();
            if (!error.isValid() && !transaction.commit())
                error = TransactionError(transaction);
            if (error.isValid())
                transaction.rollback();
        }
    }
    if (!error.isValid())
        return 0;
    ShowStoreError(error, procedure);
    return Db::errorNumber(error);
}
