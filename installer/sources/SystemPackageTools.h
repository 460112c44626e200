#pragma once

// The package and key tools of the operating system that the installation
// engine drives, and the parts of their output it relies on. They lie outside the
// program: it relies on these names, their exit codes and these output lines
// only. The calling back ends and key managers build the full command lines.
namespace SystemPackageTools {

inline constexpr char rpm[] = "rpm";
inline constexpr char aptKey[] = "apt-key";
inline constexpr char dpkg[] = "dpkg";
inline constexpr char dpkgQuery[] = "dpkg-query";
inline constexpr char aptGet[] = "apt-get";
inline constexpr char aptCache[] = "apt-cache";
inline constexpr char yum[] = "yum";
inline constexpr char dnf[] = "dnf-3";
inline constexpr char chcon[] = "chcon";
// The first of these that "command -v" finds imports and exports signing keys.
inline constexpr const char* gpgCandidates[] = {"gpg", "gpg2", "gpg1"};

// The installed signing keys are the packages matching this name (rpm).
inline constexpr char rpmKeyPackages[] = "gpg-pubkey*";
// The name of each such package.
inline constexpr char rpmKeyPackage[] = "gpg-pubkey";
// What dnf installs side by side by default ("installonlypkgs"): a package
// providing one of these is not a duplicate of another version of it. The
// package tool's own set, which its configuration may extend, comes from its
// helper; this one stands where the helper cannot tell.
inline constexpr const char* rpmInstallOnlyProvides[] = {"kernel", "kernel-PAE", "installonlypkg(kernel)",
                                                         "installonlypkg(kernel-module)", "installonlypkg(vm)",
                                                         "multiversion(kernel)"};
// dnf's own removal of the older of two installed versions of one architecture.
inline constexpr char dnfRemoveDuplicates[] = "dnf remove --duplicates";
// What lists the installed packages for the operator, their names as the
// package option takes them first on each line ("name" or "name:arch" for
// dpkg, "name-version-release.arch" for rpm).
inline constexpr char dpkgListInstalled[] = "dpkg -l";
inline constexpr char rpmListInstalled[] = "rpm -qa";
// dnf's removal of the installed packages named after it (NEVRAs).
inline constexpr char dnfRemove[] = "dnf remove";
// What rpm's test of a removal prints where the removal would leave installed
// packages without what they require: this line, then one line for each
// requirement, led by a tab, with this text after the requirement and the
// NEVRA of the package after it.
inline constexpr char rpmFailedDependencies[] = "error: Failed dependencies:";
inline constexpr char rpmNeededBy[] = " is needed by (installed) ";
// How rpm begins a line that says what failed (its warnings begin otherwise).
inline constexpr char rpmError[] = "error: ";
// What rpm says where another process holds its database's lock: a moment
// later the same command may pass.
inline constexpr char rpmLocked[] = "can't create transaction lock";
// The lines of apt-get's dry run that name what it would do to a package.
inline constexpr const char* aptDryRunActions[] = {"Inst", "Conf", "Remv", "Purg"};
// apt-get's complaint while another process holds the package lock.
inline constexpr char aptLockBusy[] = "E: Could not get lock ";
// The line of "apt-get check" before the packages whose dependencies are
// unmet, one " NAME : KIND: WHAT" line each (further ones of the same package
// indented, without the name).
inline constexpr char aptUnmetHeading[] = "The following packages have unmet dependencies:";
// The line of "apt-cache policy" that gives a package's candidate version.
inline constexpr char aptCandidate[] = "Candidate:";
// The fields of "yum info" / "dnf info" that identify a package version.
inline constexpr const char* yumInfoFields[] = {"Name", "Version", "Release", "Epoch"};
// What "yum info" / "dnf info" says on its standard error where it found
// none of the names (it ends with 1, as it does when it fails).
inline constexpr char yumNothingListed[] = "Error: No matching Packages to list";

}  // namespace SystemPackageTools
