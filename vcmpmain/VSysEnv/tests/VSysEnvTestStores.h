#pragma once
// Tests of the settings start from empty stores and the initial names, and may make a store
// unwritable for a while.

#include "VMessageBox.h"
#include "VRegistry.h"
#include "VSysReg.h"

#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class VSysEnvTestStores : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_user = std::getenv("XDG_CONFIG_HOME");
        m_machine = std::getenv("ALVANE_MACHINE_CONFIG");
        for (VRegHive h : {VRegHive::CurrentUser, VRegHive::LocalMachine})
            QFile::remove(QFile::decodeName(VRegStoreFile(h).c_str()));
        VSysSetRegINC("QUILLFEN");
        VSysSetRegAPP("ALVANECAD");
    }
    void TearDown() override
    {
        setenv("XDG_CONFIG_HOME", m_user.c_str(), 1);
        setenv("ALVANE_MACHINE_CONFIG", m_machine.c_str(), 1);
        VSysSetRegINC("QUILLFEN");
        VSysSetRegAPP("ALVANECAD");
    }
    // The store keeps its values but refuses writes: it holds a line that is not of its form.
    static void BreakStore(VRegHive hive)
    {
        QFile f(QFile::decodeName(VRegStoreFile(hive).c_str()));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("not a line of the store\n");
    }
    // The store cannot be read or made.
    static void LoseStore(VRegHive hive)
    {
        setenv(hive == VRegHive::CurrentUser ? "XDG_CONFIG_HOME" : "ALVANE_MACHINE_CONFIG", "/dev/null/none", 1);
    }

private:
    std::string m_user, m_machine;
};

// What the user is told while it lives, each message answered OK.
class Told {
public:
    Told()
        : m_previous(VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
              texts.push_back(r.text);
              return IDOK;
          }))
    {}
    ~Told() { VSetMessageBoxHandler(m_previous); }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;

    std::vector<CString> texts;

private:
    VMessageBoxHandler m_previous;
};
