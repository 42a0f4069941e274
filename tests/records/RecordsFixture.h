// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileSystem.h"
#include "records/CarListFormat.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A temporary folder holding game folders, seen through the wizard's file system.
class RecordsFixture : public ::testing::Test
{
protected:
    RecordsFixture() : m_fs(m_root.path() / "prefix", m_root.path()) {}

    // A game folder inside the temporary folder, as the path box would hold it.
    std::string game(std::string_view name) const
    {
        return m_root.dir() + std::string(name) + "\\";
    }

    void writeList(std::string_view relative, const std::vector<records::CarListRow>& rows) const
    {
        m_root.write(relative, records::encodeCarList(rows));
    }

    // The rows of a car list file, which must be whole.
    std::vector<records::CarListRow> readList(std::string_view relative) const
    {
        const auto decoded = records::decodeCarList(m_root.read(relative));
        EXPECT_EQ(decoded.Status, records::CarListDecode::Complete) << relative;
        return decoded.Rows;
    }

    testsupport::TempFolder m_root;
    platform::FileSystem m_fs;
};
