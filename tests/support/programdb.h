#pragma once
// One program folder and its database for a whole GoogleTest program, opened through the main data module as
// the program opens it: made from the project's SQL, then the fixture scripts of tests/data run on it in
// order, then `ready` (the program's report functions, for instance).
#include "core/nkdm.h"
#include "testenv.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace testenv {

class ProgramDatabase : public ::testing::Environment {
public:
    static inline ProgramFolder* folder = nullptr;
    static inline TNKDm* nk = nullptr;

    explicit ProgramDatabase(QStringList fixtures = {}, std::function<void(TNKDm&)> ready = {})
        : m_fixtures(std::move(fixtures)), m_ready(std::move(ready)) {}

    void SetUp() override {
        folder = new ProgramFolder;
        folder->createDatabase();
        folder->writeIni(QStringLiteral("[db]\nmode=fbembed\n"));
        nk = new TNKDm;
        ASSERT_TRUE(nk->OpenDatabase());
        for (const QString& f : m_fixtures)
            nk->db().runScript(dataText(f));
        if (m_ready)
            m_ready(*nk);
    }
    void TearDown() override {
        delete nk;
        delete folder;
        nk = nullptr;
        folder = nullptr;
        fb::shutdown();
    }

private:
    QStringList m_fixtures;
    std::function<void(TNKDm&)> m_ready;
};

} // namespace testenv
