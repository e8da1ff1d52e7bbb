// The fixture of the per-class reader tests: a skin file written into a fresh folder, loaded through
// the library's cache, and its templates' records and ok flags.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "QNControlTemplateCacheEntry.h"
#include "SkinTestFiles.h"

class ClassTemplates : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        m_entry = CQNControlTemplateCacheEntryPtr();
        skintest::DropUnusedEntries();
    }
    void Load(const std::string& text)
    {
        static int files = 0;
        const std::string file = "skin" + std::to_string(++files) + ".ini";
        m_skin.Write(file, text);
        m_entry = m_skin.Load(file);
        ASSERT_TRUE(m_entry);
    }
    template <class Record> const Record& Get(const char* name)
    {
        static const Record missing{};
        const Record* record = m_entry ? m_entry->GetTemplateRecord<Record>(name) : nullptr;
        EXPECT_NE(record, nullptr) << name;
        return record ? *record : missing;
    }
    bool Ok(const char* name)
    {
        return m_entry->GetTemplate(static_cast<unsigned>(m_entry->GetTemplateForName(name))).ok;
    }

    skintest::SkinFolder m_skin;
    CQNControlTemplateCacheEntryPtr m_entry;
};
