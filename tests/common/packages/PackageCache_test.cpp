// The package cache record format: Package::createFromCache and Package::dump.
#include "common/packages/Package.h"

#include "common/Messages.h"
#include "common/error.h"
#include "common/packages/DebPackage.h"
#include "common/packages/DebVersion.h"
#include "common/packages/DependencyFile.h"
#include "common/packages/DependencyLogical.h"
#include "common/packages/RPMPackage.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/Printed.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Deleter for the Stream handle, so a stream is closed when its owner goes out of scope. For a
// stream made by streamOf, fclose runs closeSource, which frees the Source. unique_ptr never calls
// a deleter on null, so a failed open is not closed.
struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, CloseStream>;

// A read stream over a text that hands stdio the bytes in pieces of at most
// `piece` bytes, so that one byte at a time can be fed to the reader.
struct Source {
    // Bytes the stream serves, copied in when the stream is made.
    std::string text;
    // Index of the next byte to hand out. readPiece keeps it between 0 and text.size().
    std::size_t position;
    // Largest number of bytes one read call may return. streamOf's default, size_t(-1), is the
    // largest size_t and so puts no limit on a read.
    std::size_t piece;
};

// Read callback for fopencookie. It copies the smallest of three sizes: stdio's buffer size, the
// piece and the bytes left. At the end it returns 0, which stdio takes as end of file. For
// example, "V:1\n" with piece 1 is served in four one-byte reads and then a 0.
ssize_t readPiece(void* cookie, char* buffer, std::size_t size)
{
    Source& source = *static_cast<Source*>(cookie);
    const std::size_t count = std::min({size, source.piece, source.text.size() - source.position});
    std::memcpy(buffer, source.text.data() + source.position, count);
    source.position += count;
    return static_cast<ssize_t>(count);
}

// Close callback that frees the Source handed to fopencookie. fclose calls it exactly once per
// stream, and returning 0 makes that fclose report success.
int closeSource(void* cookie)
{
    delete static_cast<Source*>(cookie);
    return 0;
}

// Makes a read-only stream over a copy of text. The stream owns the Source from here on. The
// write, seek and close slots stay null through value initialisation, except read and close, which
// are set below. EXPECT_NE is used because ASSERT macros need a function that returns void.
Stream streamOf(const std::string& text, std::size_t piece = static_cast<std::size_t>(-1))
{
    cookie_io_functions_t functions{};
    functions.read = readPiece;
    functions.close = closeSource;
    std::FILE* stream = ::fopencookie(new Source{text, 0, piece}, "r", functions);
    EXPECT_NE(stream, nullptr);
    return Stream(stream);
}

// Reads every record of a stream, skipping white space between records as the
// repository does.
std::vector<std::unique_ptr<Package>> readAll(std::FILE* stream, unsigned& lines)
{
    // Each pass first skips white space and counts each newline it skips. With those newlines
    // added to what createFromCache counts, `lines` ends equal to the total number of newlines in
    // the stream.
    std::vector<std::unique_ptr<Package>> records;
    for (;;) {
        int c;
        while ((c = std::getc(stream)) != EOF && std::isspace(c)) {
            if (c == '\n') ++lines;
        }
        // The loop ends only at end of file found while skipping white space. Errors from
        // createFromCache propagate out of the loop.
        if (c == EOF) break;
        // Pushes the first non-blank byte back, so the record reader sees its first line whole.
        std::ungetc(c, stream);
        records.push_back(Package::createFromCache(stream, lines));
    }
    return records;
}

// The default -1 converts to the largest size_t, so the stream puts no limit on read sizes. The
// records are owned before the stream closes on return.
std::vector<std::unique_ptr<Package>> readText(const std::string& text, std::size_t piece = -1)
{
    Stream stream = streamOf(text, piece);
    unsigned lines = 0;
    return readAll(stream.get(), lines);
}

// Reads exactly one record and ignores any text after it. No white space is skipped beforehand, so
// leading blanks reach createFromCache itself.
std::unique_ptr<Package> readOne(const std::string& text)
{
    Stream stream = streamOf(text);
    unsigned lines = 0;
    return Package::createFromCache(stream.get(), lines);
}

// Everything the format carries of one dependency.
std::string describe(const DependencyPtr& dependency)
{
    // File dependencies add their mode and digest, which are what the m: and 5: lines carry. For
    // example, /usr/bin/sh made with S_IFLNK|0777 shows as mode 41471 (0120000 + 0777) with digest
    // 'bash'. Relations are only marked as such.
    std::string text = printed(*dependency);
    if (const auto* file = dynamic_cast<const DependencyFile*>(dependency.get()))
        text += " [file mode " + std::to_string(file->getMode()) + " digest '" + file->getDigestText() + "']";
    else
        text += " [relation]";
    return text;
}

std::vector<std::string> describe(const std::vector<DependencyPtr>& list)
{
    // Keeps list order, so comparing two results also checks the order of dependencies.
    std::vector<std::string> texts;
    for (const DependencyPtr& dependency : list) texts.push_back(describe(dependency));
    return texts;
}

void expectSameRecord(const Package& expected, const Package& actual)
{
    // Compares every field the cache format carries. The package kind is left out because the
    // reader never restores it.
    SCOPED_TRACE(expected.getName());
    EXPECT_EQ(typeid(actual), typeid(expected));
    EXPECT_EQ(actual.getName(), expected.getName());
    // Compares the dynamic type of the version, so a Debian version read back as a plain Version
    // fails.
    EXPECT_EQ(typeid(actual.getVersion()), typeid(expected.getVersion()));
    EXPECT_EQ(actual.getVersion().toString(), expected.getVersion().toString());
    // Epoch presence is compared on its own, apart from the text form.
    EXPECT_EQ(actual.getVersion().hasEpoch(), expected.getVersion().hasEpoch());
    EXPECT_EQ(actual.getArch(), expected.getArch());
    EXPECT_EQ(actual.getFileName(), expected.getFileName());
    EXPECT_EQ(actual.getInstallTime(), expected.getInstallTime());
    EXPECT_EQ(actual.getBuildTime(), expected.getBuildTime());
    EXPECT_EQ(actual.getSize(), expected.getSize());
    EXPECT_EQ(actual.getMD5String(), expected.getMD5String());
    EXPECT_EQ(describe(actual.getRequires()), describe(expected.getRequires()));
    EXPECT_EQ(describe(actual.getProvides()), describe(expected.getProvides()));
    EXPECT_EQ(describe(actual.getConflicts()), describe(expected.getConflicts()));
    EXPECT_EQ(describe(actual.getObsoletes()), describe(expected.getObsoletes()));
    // Each provide of the read record must name that record as its owner, not the one it was
    // written from.
    for (const DependencyPtr& provide : actual.getProvides()) EXPECT_EQ(provide->getOwner(), &actual);
}

std::vector<std::unique_ptr<Package>> sampleRecords()
{
    // Records chosen to cover the format. The rpm record has four file provide shapes: a regular
    // file with a digest, a symlink whose digest text is its target, a directory, and a file with
    // an empty digest. There is also a negative install time, an explicit zero epoch, a Debian
    // record with relations, and a Debian version without a release.
    std::vector<std::unique_ptr<Package>> records;

    auto bash = Package::createFromFile("bash", "5.1.8-9.el9", "bash-5.1.8-9.el9.x86_64.rpm");
    bash->setArch("x86_64");
    // A kind is set on each record because dump skips records without one, as
    // WriterSkipsRecordsItCannotName shows.
    bash->setType('b');
    bash->setInstallTime(1700000000);
    bash->setBuildTime(1650000000);
    bash->setSize(1843200);
    bash->setMD5("00112233445566778899aabbccddeeff");
    bash->addRequire("/bin/sh");
    bash->addRequire("libc.so.6()(64bit)");
    bash->addRequire("config(bash) = 5.1.8-9.el9");
    bash->addProvide("bash(x86-64) = 5.1.8-9.el9");
    bash->addProvide(DependencyPtr(new DependencyFile("/usr/bin/bash", S_IFREG | 0755,
                                                      "ffeeddccbbaa99887766554433221100", bash.get())));
    bash->addProvide(DependencyPtr(new DependencyFile("/usr/bin/sh", S_IFLNK | 0777, "bash", bash.get())));
    bash->addProvide(DependencyPtr(new DependencyFile("/usr/share/doc/bash", S_IFDIR | 0755, "", bash.get())));
    bash->addProvide(DependencyPtr(new DependencyFile("/etc/skel/.bashrc", S_IFREG | 0644, "", bash.get())));
    bash->addConflict("bash-old < 4");
    bash->addObsolete("bash2");
    records.push_back(std::move(bash));

    auto openssl = Package::createFromFile("openssl", "1:3.0.7-27.el9", "openssl.rpm");
    openssl->setArch("x86_64");
    openssl->setType('s');
    // A negative install time must survive the round trip.
    openssl->setInstallTime(-1);
    openssl->addRequire("openssl-libs(x86-64) = 1:3.0.7-27.el9");
    openssl->addProvide("openssl = 1:3.0.7-27.el9");
    openssl->addObsolete("openssl < 1:3.0.1-1");
    openssl->addObsolete("openssl-perl <= 0:1.1");
    records.push_back(std::move(openssl));

    // "0:2.0" keeps its epoch, so hasEpoch must stay true after reading back.
    auto zero = Package::createFromFile("zero-epoch", "0:2.0", "zero.rpm");
    zero->setType('u');
    zero->setArch("noarch");
    records.push_back(std::move(zero));

    // The .deb file name is what makes the reader build a DebPackage.
    auto libc = Package::createFromFile("libc6", "2.36-9+deb12u4", "libc6_installed.deb");
    libc->setType('s');
    libc->setArch("amd64");
    libc->addProvide("libc6-abi (= 2.36)");
    libc->addRequire("libgcc-s1 (>= 3.0)");
    libc->addConflict("libc6-old (<< 2.0)");
    libc->addConflict("other (>> 1:2.0~rc1)");
    records.push_back(std::move(libc));

    // A Debian version with no release part.
    auto noRelease = Package::createFromFile("mawk", "1.3.4", "mawk.deb");
    noRelease->setType('s');
    noRelease->setArch("amd64");
    records.push_back(std::move(noRelease));
    return records;
}

TEST(PackageCache, WhatIsWrittenReadsBackTheSame)
{
    const auto records = sampleRecords();
    // open_memstream fills buffer and size only once the stream is flushed or closed, so they are
    // read after fclose.
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&buffer, &size);
    ASSERT_NE(memory, nullptr);
    for (const auto& record : records) EXPECT_EQ(record->dump(memory), 0);
    ASSERT_EQ(std::fclose(memory), 0);
    const std::string text(buffer, size);
    std::free(buffer);

    // size_t(-1) reads whole buffers, and 1 feeds one byte per read. The one-byte pass makes every
    // line of the reader cross buffer refills.
    for (const std::size_t piece : {static_cast<std::size_t>(-1), std::size_t(1)}) {
        SCOPED_TRACE(piece == 1 ? "one byte at a time" : "whole");
        Stream stream = streamOf(text, piece);
        unsigned lines = 0;
        const auto read = readAll(stream.get(), lines);
        ASSERT_EQ(read.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            expectSameRecord(*records[i], *read[i]);
            // The kind is not part of the format.
            EXPECT_EQ(read[i]->getType(), 'n');
        }
        // Every newline is counted: those readAll skips between records plus those inside records.
        EXPECT_EQ(lines, static_cast<unsigned>(std::count(text.begin(), text.end(), '\n')));
    }
    // Debian records keep Debian order, in their dependencies too.
    const auto read = readText(text);
    // The fourth sample record is libc6, written with a .deb file name.
    EXPECT_EQ(typeid(*read[3]), typeid(DebPackage));
    // Conflict 1 is "other (>> 1:2.0~rc1)". ">>" must read back as greater, with a Debian version.
    const auto* conflict = dynamic_cast<const DependencyLogical*>(read[3]->getConflict(1).get());
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(typeid(*conflict->getVersion()), typeid(DebVersion));
    EXPECT_EQ(conflict->getRelation(), DependencyLogical::greater);
}

TEST(PackageCache, WritesTheDocumentedLines)
{
    // The "2:" prefix of the version must come out as its own E line. The absent release is
    // written as an empty L line.
    auto record = Package::createFromFile("tool", "2:1.0", "tool.rpm");
    record->setType('b');
    record->setArch("x86_64");
    record->setSize(10);
    record->addRequire("lib >= 1");
    record->addProvide(DependencyPtr(new DependencyFile("/usr/bin/tool", S_IFREG | 0755, "", record.get())));
    record->addProvide(DependencyPtr(new DependencyFile(
        "/usr/bin/zero", S_IFREG | 0755, "00000000000000000000000000000000", record.get())));
    record->addObsolete("oldtool");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&buffer, &size);
    ASSERT_NE(memory, nullptr);
    // The second argument to dump replaces the record's own file name in the F line.
    EXPECT_EQ(record->dump(memory, "other-name.rpm"), 0);
    ASSERT_EQ(std::fclose(memory), 0);
    // Tags come in a fixed order: F, N, E, V, L, A, f, s, B, M, R, each P followed by its m and 5
    // lines, then O and X. Mode 33261 is 0100755, a regular file with mode 0755.
    EXPECT_EQ(std::string(buffer, size),
              "F:other-name.rpm\nN:tool\nE:2\nV:1.0\nL:\nA:x86_64\nf:0\ns:10\nB:0\n"
              "M:00000000000000000000000000000000\nR:lib >= 1\nP:/usr/bin/tool\nm:33261\n5:\n"
              "P:/usr/bin/zero\nm:33261\n5:\nO:oldtool\nX:\n");
    std::free(buffer);
}

TEST(PackageCache, WriterSkipsRecordsItCannotName)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&buffer, &size);
    ASSERT_NE(memory, nullptr);
    // Captures the log, whose text is searched below for the two skip messages.
    CapturedLog log(0);
    auto noKind = Package::createFromFile("foo", "1.0", "foo.rpm");
    // The record has no kind set, so dump writes nothing and still returns 0.
    EXPECT_EQ(noKind->dump(memory), 0);
    // Built directly, this record has a kind but no file name, so it is skipped with its own
    // message.
    RPMPackage noFile("bar", "1.0");
    noFile.setType('b');
    EXPECT_EQ(noFile.dump(memory), 0);
    ASSERT_EQ(std::fclose(memory), 0);
    // Neither record added a byte to the stream.
    EXPECT_EQ(size, 0u);
    std::free(buffer);
    EXPECT_NE(log.text().find("skip dump package of no type"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("Cant dump package if name or filename is empty(name=bar filename="), std::string::npos)
        << log.text();
}

TEST(PackageCache, WriterReportsAFailedWrite)
{
    // Writes to /dev/full fail, so dump must report the failure. Where the device is missing, the
    // test is skipped.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) KW_SKIP_UNAVAILABLE("/dev/full is not available");
    auto record = Package::createFromFile("foo", "1.0", "foo.rpm");
    record->setType('b');
    // dump returns EOF on a failed write, as stdio's writing functions do.
    EXPECT_EQ(record->dump(full), EOF);
    std::fclose(full);
}

TEST(PackageCache, ReadsTheRpmQueryFixture)
{
    Stream stream(std::fopen((testpaths::testDataDirectory() + "/packages/cache/rpm-installed.cache").c_str(), "r"));
    ASSERT_NE(stream, nullptr);
    unsigned lines = 0;
    // The fixture holds 44 lines in two records, including the blank lines readAll skips between
    // them.
    const auto records = readAll(stream.get(), lines);
    EXPECT_EQ(lines, 44u);
    ASSERT_EQ(records.size(), 2u);

    const Package& bash = *records[0];
    EXPECT_EQ(typeid(bash), typeid(RPMPackage));
    EXPECT_STREQ(bash.getName(), "bash");
    EXPECT_EQ(bash.getVersion().toString(), "5.1.8-9.el9");
    EXPECT_FALSE(bash.getVersion().hasEpoch());  // "(none)"
    EXPECT_STREQ(bash.getArch(), "x86_64");
    EXPECT_EQ(bash.getInstallTime(), 1700000000);
    EXPECT_EQ(bash.getBuildTime(), 1650000000);
    // /bin/sh is a required path, read as a file dependency with mode 0 and no digest. The other
    // requirements stay relations.
    EXPECT_EQ(describe(bash.getRequires()), (std::vector<std::string>{
                                                "/bin/sh [file mode 0 digest '']",
                                                "config(bash) = 5.1.8-9.el9 [relation]",
                                                "libc.so.6()(64bit) [relation]",
                                            }));
    // Relations come before file provides. The modes are a regular file (0100755), a symlink
    // (0120777) and a directory (040755).
    EXPECT_EQ(describe(bash.getProvides()),
              (std::vector<std::string>{
                  "bash = 5.1.8-9.el9 [relation]",
                  "bash(x86-64) = 5.1.8-9.el9 [relation]",
                  "config(bash) = 5.1.8-9.el9 [relation]",
                  "/usr/bin/bash [file mode 33261 digest 'ae3e5c6fb1c4e0b6e1c9f0f2c3a2b7d0']",
                  "/usr/bin/sh [file mode 41471 digest 'bash']",
                  "/usr/share/doc/bash [file mode 16877 digest '']",
              }));

    const Package& openssl = *records[1];
    EXPECT_EQ(openssl.getVersion().toString(), "1:3.0.7-27.el9");
    EXPECT_EQ(openssl.getFileName(), "system_installed_openssl-1:3.0.7-27.el9.x86_64.rpm");
    EXPECT_EQ(describe(openssl.getObsoletes()), (std::vector<std::string>{"openssl < 1:3.0.1-1 [relation]"}));
    EXPECT_EQ(describe(openssl.getConflicts()), (std::vector<std::string>{"openssl-fips [relation]"}));
    EXPECT_EQ(openssl.getRequires().size(), 1u);  // rpmlib( dropped
}

TEST(PackageCache, ReadsTheDpkgQueryFixture)
{
    // The Debian fixture holds three records over 18 lines, and each must become a DebPackage.
    Stream stream(std::fopen((testpaths::testDataDirectory() + "/packages/cache/dpkg-installed.cache").c_str(), "r"));
    ASSERT_NE(stream, nullptr);
    unsigned lines = 0;
    const auto records = readAll(stream.get(), lines);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(lines, 18u);
    for (const auto& record : records) EXPECT_EQ(typeid(*record), typeid(DebPackage));
    const Package& libc = *records[1];
    EXPECT_EQ(libc.getVersion().toString(), "2.36-9+deb12u4");
    // A "+b1" suffix sorts after the plain version under Debian ordering.
    EXPECT_LT(libc.getVersion(), DebVersion("2.36-9+deb12u4+b1"));
    EXPECT_EQ(describe(libc.getProvides()), (std::vector<std::string>{
                                                "libc6-abi = 2.36 [relation]",
                                                "glibc-2.36-1 [relation]",
                                            }));
    // A versioned provide satisfies a Debian requirement on it.
    EXPECT_TRUE(libc.createDependency("libc6-abi (>= 2.36~)")->isSatisfiedBy(&libc));
    // ">>" is strict, so a provide of exactly 2.36 does not satisfy it. ">= 2.36~" holds because
    // "~" sorts before the end of a version.
    EXPECT_FALSE(libc.createDependency("libc6-abi (>> 2.36)")->isSatisfiedBy(&libc));
}

// A record whose provides are all relations keeps them as their parts and
// makes each when it is asked for. However it is asked (one at a time, from the
// last, or all at once), a made provide is the dependency its text gives, in
// the record's order, owned by the record and the same object every time; a
// test against a provide not made yet answers as the made one does.
TEST(PackageCache, ProvidesKeptAsPartsAreTheDependenciesOfTheirTexts)
{
    // Provide texts mixing Debian and rpm syntax. Among them are an unusual "==", a missing blank
    // before ">=", a parenthesised name, a tilde version and a repeated "dup". This way the lazily
    // made form can be compared with DependencyLogical::create on varied input.
    const std::vector<std::string> texts = {
        "awk",           "libc6-abi (= 2.36)", "foo (>= 1:2.0-3)", "perl(Foo::Bar) = 1.2", "font(:lang=en)",
        "odd (== 1.0)",  "tight>= 1.0",        "bar (<< 2)",       "baz (>> 0~rc1)",       "dup",
        "dup",           "old (< 1.5)",        "foo = 2.0",
    };
    // Each requirement is tested against every provide. They span epochs, strict and inclusive
    // relations, unversioned names, a file path and a name nothing provides.
    const std::vector<std::string> requirements = {
        "awk",           "awk (>= 1)",          "foo (>= 2.0)",  "foo >= 2:0",      "foo (<< 1:2.0)", "foo = 1:2.0",
        "libc6-abi (>> 2.36)", "libc6-abi = 2.36", "bar (>= 1)", "bar (>= 2)",    "baz > 0",        "dup",
        "old (>= 1.5)",  "old (<= 1.5)",        "odd",           "font(:lang=en)", "/usr/bin/awk",  "t",
    };
    std::string lines;
    for (const std::string& text : texts) lines += "P:" + text + "\n";
    const struct {
        const char* name;
        const char* head;
        bool debian;
        // Same head per format. The Debian file name picks DebPackage, while the rpm head adds a
        // release line.
        bool fromLast;  // asked one at a time from the last before all at once
    } cases[] = {
        {"Debian, all at once", "F:x_installed.deb\nN:x\nV:1.0-1\nA:amd64\n", true, false},
        {"Debian, from the last", "F:x_installed.deb\nN:x\nV:1.0-1\nA:amd64\n", true, true},
        {"rpm, all at once", "F:x-1.0-1.x86_64.rpm\nN:x\nV:1.0\nL:1\nA:x86_64\n", false, false},
        {"rpm, from the last", "F:x-1.0-1.x86_64.rpm\nN:x\nV:1.0\nL:1\nA:x86_64\n", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only P lines without m lines follow, so the reader keeps the provides as parts instead
        // of making them.
        const auto record = readOne(std::string(c.head) + lines + "X:\n");
        // Non-null parts mean no provide has been made yet.
        ASSERT_NE(record->provideParts(), nullptr);
        ASSERT_EQ(record->provideCount(), texts.size());
        std::vector<DependencyPtr> eager;
        // Each provide is made directly from its text, as the reference the lazy ones must match.
        for (const std::string& text : texts) eager.push_back(DependencyLogical::create(text.c_str(), record.get()));

        // A test against the parts answers as the made provide would.
        for (const std::string& text : requirements) {
            SCOPED_TRACE(text);
            const DependencyPtr requirement = record->createDependency(text.c_str());
            bool any = false;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // provideIntersects answers for part i without making it. It must agree with
                // intersects on the eagerly made dependency.
                EXPECT_EQ(record->provideIntersects(i, *requirement), requirement->intersects(eager[i])) << texts[i];
                EXPECT_EQ(record->provideOwner(i), record.get());
                any = any || requirement->intersects(eager[i]);
            }
            // anyProvide must be true exactly when some provide intersects the requirement.
            EXPECT_EQ(record->anyProvide(*requirement), any);
        }

        std::vector<const Dependency*> first(texts.size());
        // This makes the provides one by one from the last and keeps each pointer. getProvides
        // must later hand back these same objects.
        if (c.fromLast)
            for (std::size_t i = texts.size(); i-- > 0;) first[i] = record->provideAt(i).get();
        // Makes the remaining provides. For the all-at-once cases, it makes every one of them.
        const std::vector<DependencyPtr>& made = record->getProvides();
        ASSERT_EQ(made.size(), texts.size());
        EXPECT_EQ(describe(made), describe(eager));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i]);
            ASSERT_EQ(typeid(*made[i]), typeid(DependencyLogical));
            const auto& lazy = static_cast<const DependencyLogical&>(*made[i]);
            const auto& direct = static_cast<const DependencyLogical&>(*eager[i]);
            EXPECT_EQ(lazy.getName(), direct.getName());
            EXPECT_EQ(lazy.getRelation(), direct.getRelation());
            // Versions are pooled by text and form: the very same object, in
            // the record's order of versions.
            EXPECT_EQ(lazy.getVersion(), direct.getVersion());
            // The version class follows the record: DebVersion for the .deb head, Version for the
            // rpm one.
            if (lazy.getVersion()) {
                EXPECT_EQ(typeid(*lazy.getVersion()), c.debian ? typeid(DebVersion) : typeid(Version));
            }
            EXPECT_TRUE(made[i]->equals(eager[i]));
            EXPECT_EQ(made[i]->getOwner(), record.get());
            if (c.fromLast) {
                EXPECT_EQ(made[i].get(), first[i]);
            }
            EXPECT_EQ(record->provideAt(i).get(), made[i].get());
            EXPECT_EQ(record->getProvide(static_cast<unsigned>(i)).get(), made[i].get());
        }
        // An index one past the end gives null instead of failing.
        EXPECT_EQ(record->getProvide(static_cast<unsigned>(texts.size())), nullptr);

        // A change of the list keeps what was made, and adds to it; the list
        // handed out before is still the record's own, as for any record.
        const std::vector<DependencyPtr> before = made;
        record->addProvide("later");
        // Changing the provide list drops the parts, so every provide is now made.
        EXPECT_EQ(record->provideParts(), nullptr);
        // The reference taken earlier still names the record's list, which has grown in place.
        ASSERT_EQ(&record->getProvides(), &made);
        ASSERT_EQ(made.size(), texts.size() + 1);
        for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(made[i], before[i]);
        EXPECT_EQ(printed(*made.back()), "later");
    }

    // A record with a file provide has every provide made as it is read.
    const auto files = readOne("V:1\nP:cap = 1\nP:/usr/bin/tool\nm:33261\n5:\nP:other\nX:\n");
    EXPECT_EQ(files->provideParts(), nullptr);
    EXPECT_EQ(describe(files->getProvides()),
              (std::vector<std::string>{"cap = 1 [relation]", "/usr/bin/tool [file mode 33261 digest '']",
                                        "other [relation]"}));
}

TEST(PackageCache, SmallestRecord)
{
    // Only V and X are needed. The name, arch and file name get defaults, and the file name is
    // built from the name and version. The .rpm ending gives an RPMPackage.
    const auto record = readOne("V:1.0\nX:\n");
    EXPECT_EQ(typeid(*record), typeid(RPMPackage));
    EXPECT_STREQ(record->getName(), "nameless");
    EXPECT_STREQ(record->getArch(), "all");
    EXPECT_EQ(record->getFileName(), "dummy_filename_nameless-1.0.rpm");
    EXPECT_EQ(record->getType(), 'n');
}

TEST(PackageCache, ValuesAndTags)
{
    // Each case is read with readOne and printed with its file name.
    const struct {
        const char* name;
        const char* text;
        // "(none)" as a whole value means empty, but inside a value it is kept as text. An empty E
        // line followed by E:2 gives epoch 2 and is not refused as a repeat. Blanks around tags
        // and values are trimmed. Lines starting with "#", even after blanks, are skipped. The
        // values of S and X lines are ignored, and unknown tags only warn.
        const char* expected;  // the record as print writes it, then "|" and its file name
    } cases[] = {
        {"empty epoch", "N:a\nE:(none)\nV:1.0\nL:(none)\nX:\n", "a-1.0.all|dummy_filename_a-1.0.rpm"},
        {"empty epoch then one", "N:a\nE:\nE:2\nV:1.0\nX:\n", "a-2:1.0.all|dummy_filename_a-2:1.0.rpm"},
        {"zero epoch", "N:a\nE:0\nV:1.0\nL:3\nX:\n", "a-0:1.0-3.all|dummy_filename_a-0:1.0-3.rpm"},
        {"(none) inside a value", "N:foo(none)bar\nV:1(none)\nF:x(none).rpm\nX:\n", "foo(none)bar-1(none).all|x(none).rpm"},
        {"blanks", "  N:  spaced  \n\tV:\t1.0 \nX:\n", "spaced-1.0.all|dummy_filename_spaced-1.0.rpm"},
        {"comments", "# a comment\nN:a\n  # another\nV:1\nX:\n", "a-1.all|dummy_filename_a-1.rpm"},
        {"ignored S", "N:a\nS:whatever\nV:1\nX:ignored\n", "a-1.all|dummy_filename_a-1.rpm"},
        {"unknown tag", "N:a\nV:1\nQ:what\nX:\n", "a-1.all|dummy_filename_a-1.rpm"},
        {"Debian file", "F:a.deb\nN:a\nV:1.0~rc1\nA:amd64\nX:\n", "a-1.0~rc1.amd64|a.deb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = readOne(c.text);
        std::ostringstream out;
        out << *record << "|" << record->getFileName();
        EXPECT_EQ(out.str(), c.expected);
    }
    // With a .deb file name, "~" sorts before the bare version, so 1.0~rc1 is below 1.0.
    EXPECT_LT(readOne("F:a.deb\nV:1.0~rc1\nX:\n")->getVersion(), Version("1.0"));
    // The numeric fields may be negative. An upper-case MD5 is read back in lower case.
    const auto record = readOne("V:1\nf:-3\ns:42\nB:7\nM:0123456789ABCDEF0123456789abcdef\nX:\n");
    EXPECT_EQ(record->getInstallTime(), -3);
    EXPECT_EQ(record->getSize(), 42);
    EXPECT_EQ(record->getBuildTime(), 7);
    EXPECT_EQ(record->getMD5String(), "0123456789abcdef0123456789abcdef");

    CapturedLog log(0);
    readOne("N:a\nV:1\nQ:what\nX:\n");
    // The warning quotes the whole line of the unknown tag.
    EXPECT_NE(log.text().find("Warning: unknow tag in cache, whole line is: Q:what'"), std::string::npos)
        << log.text();
}

TEST(PackageCache, DependencyLines)
{
    CapturedLog log(0);
    // Requirements starting with "rpmlib(" are dropped, but a provide with the same text is kept.
    // Trailing blanks are trimmed, and "(none)" gives no requirement. The m and 5 lines may come
    // in either order after a P line, and a repeated m takes the last value. An indented or
    // comment-separated m line does not attach to the P line. An empty P line adds nothing.
    const auto record = readOne(
        "V:1\n"
        "R:rpmlib(PayloadIsZstd) <= 5.4.18-1\n"
        "R:needed   \n"
        "R:(none)\n"
        "P:rpmlib(PayloadIsZstd) <= 5.4.18-1\n"
        "P:/usr/bin/tool\n"
        "P:/usr/bin/file\nm:33261\n5:0123456789abcdef0123456789abcdef\n"
        "P:/usr/bin/link\n5:target\nm:41471\n"
        "P:/usr/bin/last-wins\nm:1\nm:33188\n"
        "P:/usr/bin/ended\n m:33188\n"
        "P:/usr/bin/commented\n#m:33188\nm:33188\n"
        "P:\n"
        "X:\n");
    EXPECT_EQ(describe(record->getRequires()), (std::vector<std::string>{"needed [relation]"}));
    EXPECT_EQ(describe(record->getProvides()),
              (std::vector<std::string>{
                  "rpmlib(PayloadIsZstd) <= 5.4.18-1 [relation]",
                  "/usr/bin/tool [relation]",
                  "/usr/bin/file [file mode 33261 digest '0123456789abcdef0123456789abcdef']",
                  "/usr/bin/link [file mode 41471 digest 'target']",
                  "/usr/bin/last-wins [file mode 33188 digest '']",
                  "/usr/bin/ended [relation]",
                  "/usr/bin/commented [relation]",
              }));
    // An "m" line that does not follow its P line directly is no part of it.
    EXPECT_NE(log.text().find("Warning: unknow tag in cache, whole line is: m:33188'"), std::string::npos);
}

// One odd dependency line from a package source does not fail the whole read:
// the text stays a name (which nothing provides), and the records after it are read.
TEST(PackageCache, OddDependencyTextsAreKeptAsNames)
{
    // The first record's unusual operators ("==", "=<", "=>", "= ") are kept verbatim, while its
    // "bar (>= 2)" is normalised. The second record has no F line and is read as rpm; its "foo ==
    // 1.0" prints as "foo = 1.0". Both reading modes must give the same two records.
    const std::string text =
        "N:odd\nV:1\nF:odd.deb\n"
        "R:foo (== 1.0)\nP:foo (=< 1)\nC:foo (=> 2)\nO:foo (= )\nR:bar (>= 2)\nX:\n"
        "N:next\nV:2\nR:foo == 1.0\nX:\n";
    for (const std::size_t piece : {static_cast<std::size_t>(-1), std::size_t(1)}) {
        SCOPED_TRACE(piece == 1 ? "one byte at a time" : "at once");
        const auto records = readText(text, piece);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(describe(records[0]->getRequires()),
                  (std::vector<std::string>{"foo (== 1.0) [relation]", "bar >= 2 [relation]"}));
        EXPECT_EQ(describe(records[0]->getProvides()), (std::vector<std::string>{"foo (=< 1) [relation]"}));
        EXPECT_EQ(describe(records[0]->getConflicts()), (std::vector<std::string>{"foo (=> 2) [relation]"}));
        EXPECT_EQ(describe(records[0]->getObsoletes()), (std::vector<std::string>{"foo (= ) [relation]"}));
        EXPECT_EQ(describe(records[1]->getRequires()), (std::vector<std::string>{"foo = 1.0 [relation]"}));
    }
}

TEST(PackageCache, LinesOfAnyLength)
{
    // Lines thousands of bytes long must be read whole, also when they arrive one byte per read.
    const std::string longName(5000, 'n');
    const std::string longPath = "/usr/share/" + std::string(6000, 'p');
    const std::string text = "N:" + longName + "\nV:1\nR:" + longName + " >= 2\nP:" + longPath +
                             "\nm:33188\n5:" + std::string(64, 'a') + "\nX:\n";
    for (const std::size_t piece : {static_cast<std::size_t>(-1), std::size_t(1)}) {
        Stream stream = streamOf(text, piece);
        unsigned lines = 0;
        const auto record = Package::createFromCache(stream.get(), lines);
        // Seven lines: N, V, R, P, m, 5 and X.
        EXPECT_EQ(lines, 7u);
        EXPECT_EQ(record->getName(), longName);
        EXPECT_EQ(printed(*record->getRequire(0)), longName + " >= 2");
        EXPECT_EQ(describe(record->getProvide(0)),
                  longPath + " [file mode 33188 digest '" + std::string(32, 'a') + "']");
    }
}

TEST(PackageCache, CountsEveryLineAndLeavesTheStreamAfterTheRecord)
{
    Stream stream = streamOf("# comment\nV:1\nP:/x\nm:33188\n5:\nX:\nV:2\nX:\n");
    // The count starts at 10 and is added to, never reset. The first record takes six lines (10 to
    // 16) and the second takes two (16 to 18).
    unsigned lines = 10;
    const auto first = Package::createFromCache(stream.get(), lines);
    EXPECT_EQ(lines, 16u);
    // The first call leaves the stream just after its X line, so the next record starts at "V:2".
    const auto second = Package::createFromCache(stream.get(), lines);
    EXPECT_EQ(second->getVersion().toString(), "2");
    EXPECT_EQ(lines, 18u);
}

struct Refusal {
    const char* name;
    const char* text;
    const char* key;  // null: not a format refusal, but the error of a called function
    // Expected error class. Class 1 is also checked for its retry, system state and support
    // values.
    int errorClass;
};

// Each text must be refused. Among the cases, "V::" and "V:1:" give an epoch with an empty
// version, and "single after multi" puts an N line after an R line.
const Refusal refusals[] = {
    {"empty stream", "", "err_cache_unexpend", 1},
    {"no X line", "N:foo\nV:1\n", "err_cache_unexpend", 1},
    {"blank line inside", "N:foo\n\nV:1\nX:\n", "err_cache_shortline", 1},
    {"tag alone", "N:foo\nV\nX:\n", "err_cache_shortline", 1},
    {"(none) is no line", "(none)\nV:1\nX:\n", "err_cache_semicolon", 1},
    {"no colon", "N=foo\nV:1\nX:\n", "err_cache_semicolon", 1},
    {"repeated tag", "E:1\nE:2\nV:1\nX:\n", "err_cache_multitag", 1},
    {"repeated name", "N:a\nV:1\nN:b\nX:\n", "err_cache_multitag", 1},
    {"end after P line", "V:1\nP:foo\n", "err_cache_descend", 1},
    {"end inside P line", "V:1\nP:foo", "err_cache_descend", 1},
    {"end after m line", "V:1\nP:/x\nm:1\n", "err_cache_descend", 1},
    {"single after multi", "V:1\nR:a\nN:foo\nX:\n", "err_cache_descend", 1},
    {"no version", "N:foo\nA:x\nX:\n", "err_cache_pkgvers", 1},
    {"empty version", "N:foo\nV:\nX:\n", "err_cache_pkgvers", 1},
    {"(none) version", "N:foo\nV:(none)\nX:\n", "err_cache_pkgvers", 1},
    {"epoch but no version", "N:foo\nV::\nX:\n", "err_cache_pkgvers", 1},
    {"epoch in V but no version", "N:foo\nV:1:\nL:2\nX:\n", "err_cache_pkgvers", 1},
    {"short m line", "V:1\nP:/x\nm\nX:\n", "err_cache_shortline", 1},
    {"m line without colon", "V:1\nP:/x\nm=1\nX:\n", "err_cache_semicolon", 1},
    {"bad install time", "V:1\nf:12x\nX:\n", "err_non_digit", 0},
    {"bad mode", "V:1\nP:/x\nm:abc\nX:\n", "err_non_digit", 0},
    {"bad digest", "V:1\nM:0123\nX:\n", nullptr, 3},
    {"bad file digest", "V:1\nP:/x\nm:33188\n5:0123\nX:\n", nullptr, 3},
    {"unknown file ending", "F:foo.tgz\nV:1\nX:\n", nullptr, 0},
};

TEST(PackageCache, RefusesBrokenRecords)
{
    for (const Refusal& c : refusals) {
        for (const std::size_t piece : {static_cast<std::size_t>(-1), std::size_t(1)}) {
            SCOPED_TRACE(std::string(c.name) + (piece == 1 ? ", one byte at a time" : ""));
            // CapturedLog keeps the error output out of the test log. Each case runs in
            // whole-buffer and one-byte modes.
            CapturedLog log(3);
            Stream stream = streamOf(c.text, piece);
            unsigned lines = 0;
            // The checks run only when expectError hands back an error.
            if (const auto e = expectError([&] { Package::createFromCache(stream.get(), lines); })) {
                EXPECT_EQ(e->errorClass(), c.errorClass);
                if (c.errorClass == 1) {
                    EXPECT_EQ(e->retry(), 1);
                    EXPECT_EQ(e->systemState(), 1);
                    EXPECT_EQ(e->support(), 3);
                }
                if (c.key) {
                    // The message for the key must appear in the error text.
                    EXPECT_NE(e->text().find(Messages::get(c.key)), std::string::npos) << e->text();
                }
            }
        }
    }
}

// What a package source writes in a version or a release may hold carriage
// returns and blanks that the writer's one-line form and the reader's trimming
// would change: such a record is refused at once, naming the package, or read
// as it will read back, never accepted to be lost when the cache is read again.
TEST(PackageCache, ReadRecordsReadBackEqual)
{
    // A carriage return inside a version or release field is turned into a blank, as in r4, r5 and
    // r7. When the epoch or version would come out empty, the record is refused, as in r1 to r3.
    // Blanks are trimmed, and a "(none)" release is read as none, as in r6 and r7.
    const struct {
        const char* name;
        const char* text;
        bool refused;
        const char* version;  // of an accepted record
    } cases[] = {
        {"r1", "N:r1\nV:1:\r-1\nX:\n", true, nullptr},
        {"r2", "N:r2\nV:0:\r(none)\r-1\nX:\n", true, nullptr},
        {"r3", "N:r3\nV::\r-\nX:\n", true, nullptr},
        {"r4", "N:r4\nV:1\nL:a\rb\nX:\n", false, "1-a b"},
        {"r5", "F:r5_1.deb\nN:r5\nV:2:\r1.0\r-x\ry\nX:\n", false, "2:1.0-x y"},
        {"r6", "N:r6\nV:1: 2 -(none)\nX:\n", false, "1:2"},
        {"r7", "N:r7\nV:3\r-\r(none)\nR:a\r>=\r1\nX:\n", false, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLog log(3);
        std::unique_ptr<Package> first;
        if (c.refused) {
            if (const auto e = expectError([&] { readOne(c.text); })) {
                EXPECT_NE(e->text().find(Messages::get("err_cache_pkgvers")), std::string::npos) << e->text();
            }
            // The log names the refused package as 'N=' followed by its name.
            EXPECT_NE(log.text().find(std::string("'N=") + c.name + "'"), std::string::npos) << log.text();
            continue;
        }
        ASSERT_NO_THROW(first = readOne(c.text));
        EXPECT_EQ(first->getVersion().toString(), c.version);
        // A kind is set because dump skips records without one.
        first->setType('s');
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* memory = ::open_memstream(&buffer, &size);
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(first->dump(memory), 0);
        ASSERT_EQ(std::fclose(memory), 0);
        const std::string written(buffer, size);
        std::free(buffer);
        std::unique_ptr<Package> again;
        // Reading the written text must give the same record again.
        ASSERT_NO_THROW(again = readOne(written)) << written;
        expectSameRecord(*first, *again);
    }
}

TEST(PackageCache, RefusalsSayWhy)
{
    // Each broken text must throw and log the given text.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"", "createFromCache(): package must terminated with 'X'"},
        {"E:1\nE:2\nV:1\nX:\n", "Invalid cache format: tag 'E' occurred twice, second in 'E:2'"},
        {"V:1\nR:a\nN:foo\nX:\n", "Invalid cache format: multi-occurred fields mixed with single-occurred fields"},
        {"V:1\nR:a\nN:foo\nX:\n", "Error in Package::createFromCache: input line  3:N:foo"},
        {"N:foo\nA:x\nL:\nX:\n", " 'A=x' 'L=' 'N=foo'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CapturedLog log(3);
        EXPECT_THROW(readOne(c.text), error);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

}  // namespace
