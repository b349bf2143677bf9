#pragma once

#include <platform/db/AccountWrites.h>

// While it lives every statement that writes through the database layer fails, as a switched-off
// account's write inside a question's save does, and reads go on: a store's failure met half-way
// through its transaction, on either engine. The refusal's own box comes once the transaction has
// ended; the scripted prompt fails the test if the store's box comes before.
class RefusedWrites
{
public:
    RefusedWrites()
    {
        AccountWrites::setCheck([] { return false; });
    }
    ~RefusedWrites() { AccountWrites::setCheck({}); }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    AccountWrites::Checked m_scope;
};
