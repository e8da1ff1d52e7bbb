// A model of what settings files hold, for randomised edit, save and reload checks. From a stream of
// choices it makes a small set of files (a top file and files it includes, also the same file twice,
// with repeated sections and keys, comments, lines before the first section and other lines that are
// not entries), reads them with a plain reference reading of its own, then applies random changes to
// a reader and to the reference alike. After every change the reader must answer what the reference
// holds; after every save, a new reader of the saved file must answer the same. Deleting a single
// line by its line key has no counterpart in the reference: what the reader holds after it is judged
// by a reload of its save. After every change the reader's save is read again; a change after which
// that reload answers other values or another key order than the reader counts as a differing step.
// Shared by the settings tests (a fixed seed) and the fuzz harness (choices from its inputs).
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace initest
{
// Where the choices of a case come from.
class Choices
{
  public:
    virtual ~Choices() = default;
    // 0 to n - 1 (n from 1 to 256).
    virtual unsigned Below(unsigned n) = 0;
};

// SplitMix64 from a seed: the same seed makes the same case.
class RandomChoices : public Choices
{
  public:
    explicit RandomChoices(uint64_t seed) : m_state(seed) {}
    unsigned Below(unsigned n) override;

  private:
    uint64_t m_state;
};

// One byte of an input per choice; 0 once the input is used up, which ends every list early.
class ByteChoices : public Choices
{
  public:
    explicit ByteChoices(const std::string& bytes) : m_bytes(bytes) {}
    unsigned Below(unsigned n) override;

  private:
    const std::string& m_bytes;
    size_t m_next = 0;
};

// The changes of a case, and those after which a reload of the reader's save answered otherwise.
struct EditSteps
{
    unsigned changes = 0;
    unsigned differing = 0;
};

// Makes and runs one case in a folder of its own (its files are replaced). Answers an empty text when
// the reader held to the model and to the reloads of its saves throughout, otherwise what went wrong,
// with the case's files, the changes made and the saved text. steps, when given, adds the case's
// changes and differing steps.
std::string RunEditCase(Choices& choices, const std::string& folder, EditSteps* steps = nullptr);
} // namespace initest
