/*
 * Tests the INI document: parsing lines into ordered sections of key and value pairs, case-blind
 * lookups, and the single open document behind IniOpen, IniRead and IniWrite. Opening another name
 * first writes the current document back when it has changes and a disk path, in CRLF lines with
 * comments and spacing dropped. A write with an empty value removes a pair, an empty key removes a
 * section, and the last entry moves into the gap. Memory files, archive entries and held files are
 * not overwritten.
 */
#include "runtime/files/ini_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runtime/engine_end.h"
#include "runtime/files/file_channels.h"
#include "runtime/files/memory_file.h"
#include "runtime/files/pack_archive.h"
#include "tests/runtime/files/archive_builder.h"
#include "tests/runtime/temp_files.h"
#include "tests/support/child_process.h"
#include "tests/support/memory_rise.h"

namespace {

// "name{key=value,...}" for every section in order.
std::string Dump(const IniDocument& d) {
  std::string out;
  for (int32_t s = 0; s < d.sections.count; ++s) {
    out += std::string(d.sections[s].name.data) + "{";
    for (int32_t k = 0; k < d.sections[s].pairs.count; ++k)
      out += std::string(k ? "," : "") + d.sections[s].pairs[k].key.data + "=" + d.sections[s].pairs[k].value.data;
    out += "}";
  }
  return out;
}

std::string ParseText(const std::string& text) {
  std::string path = TempPath("parse.ini");
  WriteFileBytes(path, text);
  IniDocument d;
  IniParse(d, DynString(path.c_str()));
  // Parsing alone never marks the document modified.
  EXPECT_EQ(d.modified, 0);
  return Dump(d);
}

// A file that starts a section every six bytes ("[", "a=b"): each section
// costs about what its bytes say (some 40 times them, more under the
// sanitizers' allocator), not the 16 KB of a copied pair array.
TEST(IniDocument, ManySmallSectionsCostLittleMemory) {
  std::string text;
  while (text.size() < 30000) text += "[\na=b\n";
  const std::string path = TempPath("sections.ini");
  WriteFileBytes(path, text);
  const int64_t rise = PeakMemoryRise([&] {
    IniDocument d;
    IniParse(d, DynString(path.c_str()));
    // 6 bytes per section over 30000 bytes makes 5000 sections.
    if (d.sections.count != 5000) std::abort();
  });
  // The bound is 256 bytes per input byte, 7,680,000 here.
  EXPECT_LT(rise, int64_t(text.size()) * 256);
}

TEST(IniDocument, GrammarOfLines) {
  // Pairs before any header fall in an unnamed section; values lose leading blanks and trailing
  // tabs and CRs but keep trailing spaces; keys with a space, lines without '=' and empty values
  // are dropped; only ';' starts a comment; a header name ends at its first space or a final ']'.
  struct Case {
    const char* text;
    const char* sections;
  } cases[] = {
      {"a=1\r\n[S]\r\nk = v \r\n[T]\r\n", "{a=1}S{k=v }"},
      {"[S]\r\nk=v\r\n[S]\r\nk=w\r\n", "S{k=v}S{k=w}"},
      {"[S]\nk=\nk =   \nk\nmy key=v\n=v\n", "S{=v}"},
      {"; comment=1\n  ;x=y\n[S]\nk=v ; note\n#k=v\n", "S{k=v ; note,#k=v}"},
      {"[S]\nt=a\t\r\nu=b  \n v = c=d\n", "S{t=a,u=b  ,v=c=d}"},
      {"[name]\na=1\n[ name2 ]\na=2\n[name3\na=3\n[name4] text\na=4\n", "name{a=1}name2{a=2}name3{a=3}name4{a=4}"},
      {"[a b]\nk=1\n[a]b]\nk=2\n[name]x\nk=3\n", "a{k=1}a]b{k=2}name]x{k=3}"},
      {"[S]\nk=1\n[]\nk=2\n[ ]\n[=x]\nk=3\n", "S{k=1}S{k=2}S{k=3}"},
      {"last=no line end", "{last=no line end}"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseText(c.text), c.sections) << c.text;
}

TEST(IniDocument, LookupsIgnoreCaseAndTakeTheFirstMatch) {
  std::string path = TempPath("look.ini");
  WriteFileBytes(path, "[S]\r\nk=v\r\n[s]\r\nk=w\r\nother=o\r\n");
  IniDocument d;
  IniParse(d, DynString(path.c_str()));
  // "s" finds the first section, [S], and "other" lives only in the second, so the default comes
  // back.
  EXPECT_STREQ(IniGet(d, DynString("s"), DynString("K"), DynString("dflt")).data, "v");
  EXPECT_STREQ(IniGet(d, DynString("S"), DynString("other"), DynString("dflt")).data, "dflt");
  EXPECT_STREQ(IniGet(d, DynString("T"), DynString("k"), DynString("dflt")).data, "dflt");
  // An empty section name finds nothing when no pair came before a header.
  EXPECT_STREQ(IniGet(d, DynString(""), DynString("k"), DynString("dflt")).data, "dflt");
}

TEST(IniDocument, ReadChangeAndWriteBackWithExactLines) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  WriteFileBytes("game.ini", "; settings\n[Screen]\nwidth=800\nheight = 480\n[Sound]\nvolume=5\n");
  EXPECT_STREQ(IniRead(DynString("screen"), DynString("width"), DynString("0")).data, "0");  // nothing open yet
  IniOpen(DynString("game.ini"));
  EXPECT_STREQ(IniRead(DynString("screen"), DynString("WIDTH"), DynString("0")).data, "800");
  IniWrite(DynString("SCREEN"), DynString("Width"), DynString("1024"));
  IniWrite(DynString("Sound"), DynString("muted"), DynString("1"));
  // An empty value removes volume.
  IniWrite(DynString("Sound"), DynString("volume"), DynString(""));
  IniWrite(DynString("New"), DynString("k"), DynString("v"));
  EXPECT_EQ(ReadFileBytes("game.ini").substr(0, 10), "; settings");  // changes stay in memory
  IniOpen(DynString(""));  // writes back, then leaves an unnamed document
  // The saved file keeps the original spelling of Screen and width, and adds muted and the New
  // section after the existing ones.
  EXPECT_EQ(ReadFileBytes("game.ini"),
            "[Screen]\r\nwidth=1024\r\nheight=480\r\n[Sound]\r\nmuted=1\r\n[New]\r\nk=v\r\n");
  // A write to the unnamed document is not saved by the next open.
  IniWrite(DynString("X"), DynString("y"), DynString("z"));
  IniOpen(DynString("game.ini"));
  EXPECT_STREQ(IniRead(DynString("x"), DynString("y"), DynString("none")).data, "none");
  EXPECT_STREQ(IniRead(DynString("new"), DynString("k"), DynString("none")).data, "v");
}

TEST(IniDocument, WriteRules) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  WriteFileBytes("w.ini", "[A]\na=1\n[S]\ns=1\n[B]\nb=1\n[C]\nc=1\n");
  IniOpen(DynString("w.ini"));
  IniDocument& d = IniDocumentGet();
  IniWrite(DynString("Q"), DynString("k"), DynString(""));  // an empty section, not a change
  EXPECT_EQ(d.modified, 0);
  EXPECT_EQ(Dump(d), "A{a=1}S{s=1}B{b=1}C{c=1}Q{}");
  // An empty key removes section S, and the last section, Q, moves into its slot.
  IniWrite(DynString("s"), DynString(""), DynString("ignored"));
  EXPECT_EQ(Dump(d), "A{a=1}Q{}B{b=1}C{c=1}");
  EXPECT_EQ(d.modified, 1);
  // Removing a section that does not exist changes nothing.
  IniWrite(DynString("none"), DynString(""), DynString(""));
  IniWrite(DynString("A"), DynString("x"), DynString("2"));
  IniWrite(DynString("A"), DynString("y"), DynString("3"));
  IniWrite(DynString("a"), DynString("A"), DynString(""));  // the last pair moves into the gap
  EXPECT_EQ(Dump(d), "A{y=3,x=2}Q{}B{b=1}C{c=1}");
  IniOpen(DynString(""));
  EXPECT_EQ(ReadFileBytes("w.ini"), "[A]\r\ny=3\r\nx=2\r\n[Q]\r\n[B]\r\nb=1\r\n[C]\r\nc=1\r\n");
  // Removing every section and saving leaves an empty file.
  IniOpen(DynString("w.ini"));
  // Default-constructed strings act as an empty key and value.
  for (const char* s : {"A", "Q", "B", "C"}) IniWrite(DynString(s), DynString(), DynString());
  IniOpen(DynString());
  EXPECT_EQ(ReadFileBytes("w.ini"), "");
}

TEST(IniDocument, TextsReadBackByTheGrammar) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  IniOpen(DynString("round.ini"));
  // Names that break the grammar read back differently: "my section" becomes my, the '=' in the
  // key joins the value, the value's leading blanks go, and T with its spaced key does not come
  // back at all.
  IniWrite(DynString("my section"), DynString("a=b"), DynString("v"));
  IniWrite(DynString("my section"), DynString("c"), DynString("  lead"));
  IniWrite(DynString("T"), DynString("my key"), DynString("lost"));
  IniOpen(DynString("round.ini"));
  EXPECT_EQ(Dump(IniDocumentGet()), "my{a=b=v,c=lead}");
}

TEST(IniDocument, NothingIsWrittenWithoutAChangeOrAName) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  WriteFileBytes("same.ini", "[S]\nk=v\n");
  {
    IniDocument d;
    IniParse(d, DynString("same.ini"));
  }
  EXPECT_EQ(ReadFileBytes("same.ini"), "[S]\nk=v\n");
  IniDocument unnamed;
  unnamed.modified = 1;
  // IniSave must cope with a modified document that has no name.
  IniSave(unnamed);
  // A memory file and an archive entry are read, never written.
  static const char bytes[] = "[M]\nk=mem\n";
  DynString memory = MemoryFileRegister(bytes, 10);
  IniOpen(memory);
  EXPECT_STREQ(IniRead(DynString("m"), DynString("k"), DynString()).data, "mem");
  IniWrite(DynString("M"), DynString("k"), DynString("changed"));
  IniOpen(DynString());
  // The registered bytes are unchanged after the changed document is closed.
  EXPECT_EQ(std::string(bytes), "[M]\nk=mem\n");
  std::string program = TempPath("program.bin");
  WriteFileBytes(program, BuildArchive("p", {{"packed.ini", "[P]\nk=packed\n"}}));
  PackResetRecords(DynString(program.c_str()), DynString(program.c_str()));
  IniOpen(DynString("data/packed.ini"));
  EXPECT_STREQ(IniRead(DynString("p"), DynString("k"), DynString()).data, "packed");
  IniWrite(DynString("P"), DynString("k"), DynString("changed"));
  IniOpen(DynString());
  // No file appears under the entry's path or under its bare name.
  EXPECT_NE(access("data/packed.ini", F_OK), 0);
  EXPECT_NE(access("packed.ini", F_OK), 0);
  PackReleaseRecords();
  MemoryFileUnregister(bytes);
}

TEST(IniDocument, AFailedSaveKeepsTheOldFile) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  WriteFileBytes("held.ini", "[S]\nk=old\n");
  IniOpen(DynString("held.ini"));
  IniWrite(DynString("S"), DynString("k"), DynString("new"));
  // Channel 0 opened in mode 1 keeps the file held, so the save on the next open fails and the old
  // bytes stay.
  ASSERT_EQ(ChannelOpen(0, DynString("held.ini"), 1), 1);  // a channel holds the file
  IniOpen(DynString());
  ChannelClose(0);
  EXPECT_EQ(ReadFileBytes("held.ini"), "[S]\nk=old\n");
  // An empty folder of the name gives way; a full one does not.
  mkdir("dir.ini", 0700);
  IniOpen(DynString("dir.ini"));
  IniWrite(DynString("S"), DynString("k"), DynString("v"));
  IniOpen(DynString());
  EXPECT_EQ(ReadFileBytes("dir.ini"), "[S]\r\nk=v\r\n");
}

TEST(IniDocument, ExitWritesBackToThePathTakenAtOpen) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  mkdir("elsewhere", 0700);
  ChildResult r = RunInChild([] {
    IniOpen(DynString("new.ini"));  // does not exist yet
    IniWrite(DynString("S"), DynString("k"), DynString("v"));
    if (chdir("elsewhere") != 0) return;
    // EngineEnd saves to the path resolved at IniOpen, not under elsewhere, and the child prints
    // exit and ends with code 0.
    EngineEnd();
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "exit\n");
  EXPECT_EQ(ReadFileBytes("new.ini"), "[S]\r\nk=v\r\n");
  EXPECT_NE(access("elsewhere/new.ini", F_OK), 0);
}

}  // namespace
