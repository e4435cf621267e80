#pragma once
// The data file (".cwf"): the comment, every used channel record and the values of both menu banks,
// one text per line, each line ended by CR LF (the reader also takes LF alone). Texts are bytes,
// written and read without conversion, a CR inside a text included.

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

struct TMainData;

constexpr int CommentWidth = 50; // characters of the comment box

// Writes the document into `Stream`, each line (the comment, a record, a value) up to its first LF. The
// result is true only when every write succeeded (the stream is flushed and tested); `DataChanged` is
// cleared only then.
bool WriteDataFile(TMainData& Main, std::ostream& Stream, std::string_view Comment);

// Reads a data file from `Stream` into the channel store and both banks; it clears nothing first and
// leaves `DataChanged` alone. The result is the comment line, cut to CommentWidth characters, or
// nullopt when the file has no second line (the comment box then keeps its text). Lines longer than
// their slot are cut to it; record lines that address no channel slot are skipped.
std::optional<std::string> ReadDataFile(TMainData& Main, std::istream& Stream);

// The folder of a data file's path, ending with its separator ("/home/ham/club.cwf" gives
// "/home/ham/"); the empty text for a bare file name.
std::string DataFolderOfPath(std::string_view Path);
