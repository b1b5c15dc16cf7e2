/*
 * Reads argv with getopt_long into a TParseResult and touches nothing else. Each option is applied
 * as it comes. The texts of the count and child options wait in a TRawTexts until every option is
 * in, then ReadTarget takes the operand and Finish checks the counts, the child options and the
 * names. --help and --version end the reading at once. The first usage error returns with Outcome
 * still at its UsageError default, and Error holds the text. HelpText puts --help together from
 * parts that are translated one by one.
 */
#include "cli/options.h"

#include <getopt.h>

#include <charconv>
#include <string>
#include <string_view>

#include "core/count_validation.h"
#include "platform/integer_from_text.h"
#include "platform/quoted.h"
#include "platform/translation.h"

namespace kazeruno {

namespace {

// Long-only values start at 256, above any char getopt_long can return for a short option, so no
// case in Apply can be taken by a letter.
enum TLongOnly {
    kChildPrefix = 256,
    kChildSuffix,
    kDryRun,
    kProgress,
    kNoProgress,
    kRemove,
    kVersionOption,
};

// Options with a short form return the same letter as that form, so Apply treats both spellings in
// one case. The all-zero entry ends the table, as getopt_long requires.
constexpr option kLongOptions[] = {
    {"prefix", required_argument, nullptr, 'p'},
    {"suffix", required_argument, nullptr, 's'},
    {"count", required_argument, nullptr, 'n'},
    {"child-count", required_argument, nullptr, 'c'},
    {"child-prefix", required_argument, nullptr, kChildPrefix},
    {"child-suffix", required_argument, nullptr, kChildSuffix},
    {"dry-run", no_argument, nullptr, kDryRun},
    {"verbose", no_argument, nullptr, 'v'},
    {"null", no_argument, nullptr, '0'},
    {"progress", no_argument, nullptr, kProgress},
    {"no-progress", no_argument, nullptr, kNoProgress},
    {"remove", no_argument, nullptr, kRemove},
    {"jobs", required_argument, nullptr, 'j'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {nullptr, 0, nullptr, 0},
};

// Leading ':' so that a missing argument is told from an unknown option.
constexpr const char* kShortOptions = ":p:s:n:c:j:v0h";

// The texts of the options that take one, kept until all are read.
struct TRawTexts {
    // Null means the option was not given; a repeated option keeps its last text, since each one
    // overwrites the field.
    const char* Count = nullptr;
    const char* ChildCount = nullptr;
    const char* ChildPrefix = nullptr;
    const char* ChildSuffix = nullptr;
};

// A count as the window's count rule takes it, from decimal digits only.
bool ReadCount(const char* text, std::int32_t& count) {
    // Refused unless the whole text is digits that fit in int32_t. "10x" stops before its end, an
    // empty text gives an error, and too large a value gives result_out_of_range. "0010" reads as
    // 10. On refusal, count is left as it was.
    const std::string_view digits(text);
    const char* const end = digits.data() + digits.size();
    std::int32_t value = 0;
    // from_chars takes a leading '-', which is no digit.
    if (digits.starts_with('-'))
        return false;
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || stop != end || !CountTextAcceptable(digits))
        return false;
    count = value;
    return true;
}

// The name of the option getopt_long just refused, as the user wrote it.
std::string RefusedOption(char** argv, int index) {
    // For a long option the word is quoted up to any '=', so "--colour=red" is shown as
    // "--colour". Otherwise optopt gives the short letter.
    const std::string_view word(argv[index - 1]);
    if (word.starts_with("--"))
        return Quoted(word.substr(0, word.find('=')));
    return Quoted(std::string("-") + static_cast<char>(optopt));
}

// Applies one option; false (with error set) on a usage error.
bool Apply(int option, TCliOptions& options, TRawTexts& raw, std::string& error, char** argv) {
    switch (option) {
        case 'p':
            options.Request.Prefix = optarg;
            return true;
        case 's':
            options.Request.Suffix = optarg;
            return true;
        case 'n':
            raw.Count = optarg;
            return true;
        case 'c':
            raw.ChildCount = optarg;
            return true;
        case kChildPrefix:
            raw.ChildPrefix = optarg;
            return true;
        case kChildSuffix:
            raw.ChildSuffix = optarg;
            return true;
        case kDryRun:
            options.DryRun = true;
            return true;
        case 'v':
            options.Verbose = true;
            return true;
        case '0':
            options.NulEnds = true;
            return true;
        case kProgress:
            options.Progress = TProgressMode::Always;
            return true;
        case kNoProgress:
            options.Progress = TProgressMode::Never;
            return true;
        case kRemove:
            options.Remove = true;
            return true;
        case 'j':
            // The value must parse and lie from 1 to kMaxJobs: -j 0 and -j 65 are both refused
            // with the range named.
            if (const auto jobs = TryIntegerFromText(optarg);
                jobs.has_value() && *jobs >= 1 && *jobs <= kMaxJobs) {
                options.Jobs = *jobs;
                return true;
            }
            error = Formatted(_("invalid %s %s: give a number from %d to %d"), "--jobs",
                              Quoted(optarg).c_str(), 1, kMaxJobs);
            return false;
        // getopt_long returns ':' only because kShortOptions starts with ':'. Any other unknown
        // option comes back as '?' and falls to default.
        case ':':
            // TRANSLATORS: option names such as --count stay as they are, in every message.
            error = Formatted(_("option %s needs a value"), RefusedOption(argv, optind).c_str());
            return false;
        default:
            error = Formatted(_("unknown option %s"), RefusedOption(argv, optind).c_str());
            return false;
    }
}

// A name text with "/" (NUL cannot come through argv) would put folders elsewhere.
bool CheckName(const char* option, const std::string& text, std::string& error) {
    // Only '/' is checked here. "--prefix a/b" is refused, and "--prefix ab" passes.
    if (text.find('/') == std::string::npos)
        return true;
    // TRANSLATORS: the option's name, then the text given to it in quotes.
    error = Formatted(_("invalid %s %s: a name cannot hold '/'"), option, Quoted(text).c_str());
    return false;
}

// The counts and the child options, read once every option is in.
bool Finish(TCliOptions& options, const TRawTexts& raw, std::string& error) {
    TCreationRequest& request = options.Request;
    // --count has no default, so a command line without it is a usage error.
    if (raw.Count == nullptr) {
        error = Formatted(_("missing --count: how many folders to make (%d to %d)"), kMinCount,
                          kMaxCount);
        return false;
    }
    if (!ReadCount(raw.Count, request.Count)) {
        error = Formatted(_("invalid %s %s: give a number from %d to %d"), "--count",
                          Quoted(raw.Count).c_str(), kMinCount, kMaxCount);
        return false;
    }
    // When both child texts are given, the prefix is the one named in the error below.
    const char* childText = raw.ChildPrefix != nullptr ? raw.ChildPrefix : raw.ChildSuffix;
    if (raw.ChildCount == nullptr && childText != nullptr) {
        const char* option = raw.ChildPrefix != nullptr ? "--child-prefix" : "--child-suffix";
        error = Formatted(_("%s %s needs --child-count"), option, Quoted(childText).c_str());
        return false;
    }
    // Giving --child-count alone is enough for children; a child prefix or suffix left out becomes
    // "".
    if (raw.ChildCount != nullptr) {
        request.WithChildren = true;
        if (!ReadCount(raw.ChildCount, request.ChildCount)) {
            error = Formatted(_("invalid %s %s: give a number from %d to %d"), "--child-count",
                              Quoted(raw.ChildCount).c_str(), kMinCount, kMaxCount);
            return false;
        }
        request.ChildPrefix = raw.ChildPrefix != nullptr ? raw.ChildPrefix : "";
        request.ChildSuffix = raw.ChildSuffix != nullptr ? raw.ChildSuffix : "";
    }
    // && stops at the first name that holds '/', so error names that option and no later one.
    return CheckName("--prefix", request.Prefix, error) &&
           CheckName("--suffix", request.Suffix, error) &&
           CheckName("--child-prefix", request.ChildPrefix, error) &&
           CheckName("--child-suffix", request.ChildSuffix, error);
}

// The one TARGET operand, or none.
bool ReadTarget(int argc, char** argv, TCliOptions& options, std::string& error) {
    // With no operand the batch works in ".", and TargetGiven stays false.
    if (optind >= argc) {
        options.Request.TargetFolder = ".";
        return true;
    }
    // Only the first extra operand is quoted in the message.
    if (optind + 1 < argc) {
        error = Formatted(_("extra operand %s"), Quoted(argv[optind + 1]).c_str());
        return false;
    }
    // An empty operand is refused rather than taken as the current folder.
    if (argv[optind][0] == '\0') {
        error = _("invalid TARGET '': give a folder, or none for the current one");
        return false;
    }
    options.Request.TargetFolder = argv[optind];
    options.TargetGiven = true;
    return true;
}

}  // namespace

TParseResult ParseCommandLine(int argc, char** argv) {
    TParseResult result;
    TRawTexts raw;
    // Zero keeps getopt_long from printing its own messages; Apply writes them in the program's
    // words.
    opterr = 0;
    int option = 0;
    while ((option = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1) {
        // Options are taken in order: "--help --bogus" prints help, while "--bogus --help" is a
        // usage error, because Apply returns on --bogus first.
        if (option == 'h' || option == kVersionOption) {
            result.Outcome = option == 'h' ? TParseOutcome::Help : TParseOutcome::Version;
            return result;
        }
        if (!Apply(option, result.Options, raw, result.Error, argv))
            return result;
    }
    // ReadTarget runs first, so an operand error is reported before a count error. The && leaves
    // Finish out once ReadTarget fails.
    if (ReadTarget(argc, argv, result.Options, result.Error) &&
        Finish(result.Options, raw, result.Error)) {
        result.Outcome = TParseOutcome::Run;
    }
    return result;
}

// Each _() part is looked up on its own, so a change to one part does not undo the translations of
// the others.
std::string HelpText() {
    // In parts, so that a change to one leaves the translations of the others standing.
    // TRANSLATORS: the options' names stay as they are; keep the lines within
    // 80 columns (a Japanese character takes two).
    std::string text = _(R"(Usage: kazeruno-batch [OPTION]... -n COUNT [TARGET]
)");
    text += _(R"(Create COUNT numbered folders in TARGET (the current folder when omitted),
optionally each with its own numbered child folders. Numbers are as wide as
the count: -n 10 gives 01 ... 10, -n 0010 too, -n 100 gives 001 ... 100.
Folders already there are left as they are; only the last component of each
path is made, so a missing TARGET is not created. A TARGET that is missing or
no folder is reported before anything is attempted, and one that is not
writable when a folder must be made there. A full file system ends the batch
at the first folder it refuses.
)");
    text += '\n';
    // TRANSLATORS: %d to %d is the range of a count.
    text += Formatted(_(R"(  -n, --count=N            make N folders, N from %d to %d (required)
  -p, --prefix=TEXT        put TEXT before each folder's number
  -s, --suffix=TEXT        put TEXT after each folder's number
  -c, --child-count=N      make N numbered child folders in every folder
      --child-prefix=TEXT  put TEXT before each child folder's number
      --child-suffix=TEXT  put TEXT after each child folder's number
      --dry-run            print the path of every folder the batch would
                             attempt, in its order, and touch nothing
  -v, --verbose            print the path of every folder made (not those
                             already there); with --remove, of every one removed
  -0, --null               end each printed path with a NUL byte, not a newline
      --progress           draw a progress line on standard error
      --no-progress        draw none (by default one is drawn when standard
                             error is a terminal; never for --dry-run)
      --remove             remove the empty folders that carry the batch's
                             names, whether or not this command made them,
                             children before their parent, last first; a
                             folder holding anything stays, and so do its
                             parents; nothing but an empty folder is removed
  -h, --help               display this help and exit
      --version            output version information and exit
)"),
                      kMinCount, kMaxCount);
    // TRANSLATORS: the range of N, then its default.
    text +=
        Formatted(_(R"(  -j, --jobs=N             make the child folders of up to N folders at the
                             same time, N from %d to %d (default %d); what is
                             printed, and the order in each folder, stay as
                             with -j 1
)"),
                  1, kMaxJobs, kDefaultJobs);
    text += '\n';
    text += _(R"(Printed paths are TARGET as given, "/", and the names. SIGINT, SIGTERM or
SIGHUP stops the batch after the folder in hand; every folder is made whole or
not at all.
)");
    text += '\n';
    text += _(R"(Exit status:
 0    every folder of the batch now exists (--remove: none is left)
 1    some folder could not be made, or TARGET would not do (--remove: some
      stayed)
 2    a usage error; nothing was made
 130  stopped by SIGINT; 143 by SIGTERM; 129 by SIGHUP
)");
    text += '\n';
    // The last example's 1812 is 12 parents plus 12 × 150 children.
    text += _(R"(Examples:
  kazeruno-batch -p BackUP -n 10 ~/backups
        make BackUP01 ... BackUP10 in ~/backups
  kazeruno-batch -p P -n 12 -c 150 --child-prefix C photos
        make P01 ... P12 in photos, each with C001 ... C150 inside
  kazeruno-batch --dry-run -p P -n 12 -c 150 --child-prefix C photos | wc -l
        count the folders that batch would attempt: 1812
)");
    return text;
}

}  // namespace kazeruno
