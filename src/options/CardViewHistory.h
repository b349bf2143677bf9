#pragma once

#include <QList>
#include <QString>

#include <optional>

// One attempt to reveal a stored card of a guest profile (table ProfileCCV).
struct CardViewRecord
{
    QString logDateTime;
    QString user;
    QString workstation;
    QString reason;
    bool viewed = false;
};

// Every attempt on the profile's card, newest first; nothing after the error box.
std::optional<QList<CardViewRecord>> GetCCVHistory(qint32 profileId, qint32 profileCCId);
