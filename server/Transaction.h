#pragma once

#include "server/Database.h"

namespace server {

// One write transaction: everything between construction and commit() lands
// together or not at all; leaving the scope without commit() rolls back.
class Transaction {
public:
    explicit Transaction(Database& db)
        : db_(db)
        , open_(db.exec("BEGIN IMMEDIATE")) {}
    ~Transaction() {
        if (open_) {
            db_.exec("ROLLBACK");
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool open() const { return open_; }
    bool commit() {
        if (!open_) {
            return false;
        }
        open_ = false;
        if (db_.exec("COMMIT")) {
            return true;
        }
        db_.exec("ROLLBACK");
        return false;
    }

private:
    Database& db_;
    bool open_;
};

} // namespace server
