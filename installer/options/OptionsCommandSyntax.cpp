// The command syntax: a command word, selector words and the options of the
// command's groups, parsed with Boost.Program_options; the command help and the
// completion answer that shells use.

#include "installer/options/Options.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "installer/options/OutputSettings.h"

#include <boost/format.hpp>
#include <boost/program_options/errors.hpp>
#include <boost/program_options/parsers.hpp>
#include <boost/program_options/value_semantic.hpp>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace po = boost::program_options;

namespace {

// The options a command accepts besides the common groups.
enum class CommandGroup { none, list, install, dryRun, update, addRemove, stop };

// What a command's handler sets once its line is parsed.
enum class CommandHandler { version, help, listAll, list, install, upgrade, update, addRemove, stop };

// One row of the command table: describeCommand builds the option groups from group, shortGeneral
// and selectors, describeText builds the description from textKeys, and runCommandHandler picks
// its branch from handler.
struct Command {
    // Matched exactly by findCommand, so a command word cannot be abbreviated even though long
    // options can.
    const char* word;
    const char* synopsis;
    // The description: the first key, a blank line, then the others a line apart.
    std::initializer_list<const char*> textKeys;
    CommandGroup group;
    // Add and remove share one handler, so runCommandHandler treats them alike and tells them
    // apart only by the word it passes to setAction.
    CommandHandler handler;
    bool shortGeneral;  // version, help and stop take only the short general group
    // When set, the positional "selector" entry takes every word after the command word into
    // arguments; when clear, any extra positional word is refused by the parser.
    bool selectors;     // further words are selectors
};

// Searched front to back by findCommand, so each word must appear at most once for its row to be
// reachable.
const Command commands[] = {
    {"version", "", {"usage_cmd_version"}, CommandGroup::none, CommandHandler::version, true, false},
    {"help", "[COMMAND] [--verbose | -v]", {"usage_cmd_help"}, CommandGroup::none, CommandHandler::help, true, true},
    {"list-all", "", {"usage_cmd_list_all"}, CommandGroup::none, CommandHandler::listAll, false, false},
    {"list", "[SELECTOR ...] [(--presets | --components [--options])]",
     {"usage_cmd_list", "usage_selector", "usage_cmd_list_tail"}, CommandGroup::list, CommandHandler::list, false, true},
    {"install",
     "[SELECTOR ...] [(--preset PRESET [--with COMPONENTS] [--without COMPONENTS] | --components COMPONENTS)]",
     {"usage_cmd_install", "usage_components", "usage_selector", "usage_cmd_install_tail"}, CommandGroup::install,
     CommandHandler::install, false, true},
    {"upgrade", "SELECTOR ...", {"usage_cmd_upgrade", "usage_selector", "usage_cmd_upgrade_tail"},
     CommandGroup::dryRun, CommandHandler::upgrade, false, true},
    {"update", "[PRODUCT] [--panel-only]", {"usage_cmd_update", "usage_product", "usage_cmd_update_tail"},
     CommandGroup::update, CommandHandler::update, false, true},
    {"add", "[PRODUCT] --components COMPONENTS",
     {"usage_cmd_add", "usage_components", "usage_product", "usage_cmd_add_remove_tail"}, CommandGroup::addRemove,
     CommandHandler::addRemove, false, true},
    {"remove", "[PRODUCT] --components COMPONENTS",
     {"usage_cmd_remove", "usage_components", "usage_product", "usage_cmd_add_remove_tail"}, CommandGroup::addRemove,
     CommandHandler::addRemove, false, true},
    {"stop", "[--terminate]", {"usage_cmd_stop"}, CommandGroup::stop, CommandHandler::stop, true, true},
};

// The example values the description texts show: the default product, a version
// and a release id.
const char* const exampleVersion = "12.5.30";
const char* const exampleReleaseId = "ZARNI_12_5_30";

// A linear scan of the table; a word with no row becomes an error carrying the unknown-command
// message with the word filled in.
const Command& findCommand(const std::string& word)
{
    for (const Command& command : commands)
        if (word == command.word) return command;
    error failure(2, 1, 1, 2);
    failure << (Messages::format("err_opt_unknown_command") % word);
    throw failure;
}

// Joins the keys' texts and fills in the example values; install's four keys give "A\n\nB\nC\nD":
// a blank line after the first text, single line breaks after that.
std::string describeText(const Command& command)
{
    std::string text;
    std::size_t index = 0;
    for (const char* key : command.textKeys) {
        if (index > 0) text += index == 1 ? "\n\n" : "\n";
        text += Messages::get(key);
        ++index;
    }
    // The joined text is a format string, so a literal percent sign in any message must be written
    // as "%%".
    boost::format format(text);
    // A text may use fewer of the three examples than are offered.
    format.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
    return (format % Options::defaultProductId % exampleVersion % exampleReleaseId).str();
}

// A switch bound to a member: true when given, else the member's value stays (so
// an rc-file setting survives an absent switch).
po::typed_value<bool>* boundSwitch(bool& member) { return po::bool_switch(&member)->default_value(member); }

// One value bound to a text; shown with its current value only when it has one.
po::typed_value<std::string>* overrideValue(std::string& member)
{
    // Bound by pointer, so a parsed value lands in the member once po::notify runs.
    po::typed_value<std::string>* value = po::value<std::string>(&member);
    // Without this an unset override would show an empty default in the help.
    if (!member.empty()) value->default_value(member);
    return value;
}

po::typed_value<std::vector<std::string>>* names(const char* valueName)
{
    // Multitoken lets one occurrence take several words and composing merges repeated occurrences,
    // so "--with a b --with c" yields {a, b, c}; there is no bound member, and the values are read
    // from variables by collectValues.
    return po::value<std::vector<std::string>>()->multitoken()->composing()->value_name(valueName);
}

}  // namespace

void Options::parseCommand(const std::vector<std::string>& commandLine)
{
    // The construction sends a line here only when it starts with a word (an empty
    // one included: it is no option, so it is an unknown command).
    if (commandLine.size() < 2 || (!commandLine[1].empty() && commandLine[1][0] == '-')) throw KW_INTERNAL_ERROR();
    command = commandLine[1];
    strict = true;
    // The returned entry is unused; the call is made for its throw, so an unknown word is refused
    // before any description is built or any option is parsed.
    findCommand(command);
    // The handler runs only when parsing did not end in help, so a line with --help sets no action
    // or command kind.
    if (parseCommandLine(commandLine)) runCommandHandler();
}

// Level 0 gives the short help with a hint, 1 the normal one, anything above 1 the extended one,
// and 100 or more also adds the positional words that parsing needs, so the parse description is
// always the extended one.
Options::CommandDescription Options::describeCommand(const std::string& word, unsigned level)
{
    const Command& entry = findCommand(word);
    const bool extended = level > 1;
    // The option library needs more room than the description column; a narrower
    // terminal gets a wider layout instead of a failed assertion.
    const unsigned minDescription = 40;
    // A negative helpWidth counts as 0; helpWidth 30 gives a width of 42, helpWidth 100 keeps 100.
    const unsigned width = std::max<unsigned>(static_cast<unsigned>(std::max(helpWidth, 0)), minDescription + 2);
    const auto group = [width](const char* captionKey) {
        return po::options_description(Messages::get(captionKey), width, minDescription);
    };
    const auto text = [](const char* key) { return Messages::get(key).c_str(); };

    // The fields are the options, the positional layout, the synopsis, the description text and
    // the hint, which stays empty except at level 0.
    CommandDescription description{po::options_description(width, minDescription), {}, entry.synopsis,
                                   describeText(entry), std::string()};
    po::options_description& options = description.options;

    po::options_description own = group("usage_hdr_command_opts");
    switch (entry.group) {
    case CommandGroup::none:
        break;
    case CommandGroup::list:
        // Presets, components and sources take no value and are only tested for presence by
        // checkConflict; options alone is bound, to showOptions.
        own.add_options()("presets", text("usage_opt_list_presets"))("components", text("usage_opt_list_components"))(
            "options", boundSwitch(showOptions), text("usage_opt_list_options"))("sources", text("usage_opt_list_sources"));
        break;
    case CommandGroup::install:
        own.add_options()("preset", po::value<std::string>(), text("usage_opt_install_preset"))(
            "with", names("name ..."), text("usage_opt_install_with"))("without", names("name ..."), text("usage_opt_install_without"))(
            "components", names("name ..."), text("usage_opt_install_components"))(
            "options", names("name=value ..."), text("usage_opt_install_options"))("dry-run", text("usage_opt_dry_run"));
        break;
    case CommandGroup::dryRun:
        own.add_options()("dry-run", text("usage_opt_dry_run"));
        break;
    case CommandGroup::update:
        own.add_options()("panel-only", text("usage_opt_update_panel_only"))("dry-run", text("usage_opt_dry_run"));
        break;
    case CommandGroup::addRemove:
        // Required is checked by po::notify, so a missing --components is reported only on a line
        // that is not a help request.
        own.add_options()("components", names("name ...")->required(), text("usage_opt_addremove_components"))(
            "dry-run", text("usage_opt_dry_run"));
        break;
    case CommandGroup::stop:
        own.add_options()("terminate", boundSwitch(terminate), text("usage_opt_stop_terminate"));
        break;
    }
    // The commands that change packages may have to remove installed ones
    // that the change cannot keep: only when the operator says so.
    if (entry.group == CommandGroup::install || entry.group == CommandGroup::dryRun ||
        entry.group == CommandGroup::update || entry.group == CommandGroup::addRemove)
        own.add_options()("force-remove-packages-tree", boundSwitch(forceRemovePackagesTree),
                          text("usage_opt_force_remove_tree"));
    // An empty group is not added, so commands without own options show no empty heading.
    if (entry.group != CommandGroup::none) options.add(own);

    // The first positional word is the command word itself, since the parsed words start with it;
    // the -1 count lets the selector take all later words.
    const auto addPositional = [&] {
        po::options_description words;
        words.add_options()("command", po::value<std::string>(&command)->required(), "");
        description.positional.add("command", 1);
        if (entry.selectors) {
            words.add_options()("selector", po::value<std::vector<std::string>>(&arguments), "");
            description.positional.add("selector", -1);
        }
        options.add(words);
    };

    // Version, help and stop stop here, without the download, proxy, environment and skip groups.
    if (entry.shortGeneral) {
        po::options_description general = group("usage_hdr_general_opts");
        general.add_options()("help", text("usage_opt_help"))("debug", boundSwitch(debug), text("usage_opt_debug"));
        if (extended)
            general.add_options()("verbose,v", po::value<unsigned>(&verbosity)->implicit_value(1), text("usage_opt_verbose"))(
                "completion,c", text("usage_opt_completion"))(
                "disable-self-upgrade", boundSwitch(disableSelfUpgrade), text("usage_opt_no_self_upgrade"));
        options.add(general);
        // At level 100 or more the hint stays empty; the positional entries are added in its
        // place.
        if (level == 0) description.hint = Messages::get("usage_verbose");
        if (level >= 100) addPositional();
        return description;
    }

    // At level 0 a full command shows only its own group, added above, and the hint.
    if (level == 0) {
        description.hint = Messages::get("usage_verbose");
        return description;
    }

    po::options_description download = group("usage_hdr_download_opts");
    // Source has no bound member: the notifier hands the value to assignCommandLineSource during
    // po::notify.
    download.add_options()("source", po::value<std::string>()->notifier([this](const std::string& value) { assignCommandLineSource(value); }),
                           text("usage_opt_source"))("target", po::value<std::string>(&target), text("usage_opt_target"))(
        "tries", po::value<int>(&downloadRetries)->notifier([](int tries) {
            // Refuses zero and negative counts, for example "--tries 0".
            if (tries < 1) throw badCountError("--tries");
        }),
        text("usage_opt_tries"));
    if (extended) download.add_options()("ext-catalog-url", po::value<std::string>(&extCatalogUrl), text("usage_opt_ext"));
    options.add(download);

    po::options_description proxy = group("usage_hdr_proxy_opts");
    proxy.add_options()("proxy-host", po::value<std::string>(&proxyHost), text("usage_opt_proxy_host"))(
        "proxy-port", po::value<int>(&proxyPort), text("usage_opt_proxy_port"))(
        "proxy-user", po::value<std::string>(&proxyUser), text("usage_opt_proxy_user"))(
        "proxy-password", po::value<std::string>(&proxyPassword), text("usage_opt_proxy_pass"));
    options.add(proxy);

    // The overrides show what the operator set, not the detected system: describing
    // the options must not detect the system before the overrides are stored.
    po::options_description environment = group("usage_hdr_env_opts");
    environment.add_options()("override-os-name", overrideValue(Opsys::overrideName), text("usage_opt_override_os_name"))(
        "override-os-vendor", overrideValue(Opsys::overrideVendor), text("usage_opt_override_os_vendor"))(
        "override-os-version", overrideValue(Opsys::overrideVersion), text("usage_opt_override_os_version"))(
        "override-os-arch", overrideValue(Opsys::overrideArch), text("usage_opt_override_os_arch"))(
        "override-environment", overrideValue(Opsys::overrideEnvironment), text("usage_opt_override_env"));
    options.add(environment);

    // Listing commands leave out the skip group at level 1 only; their extended help still shows
    // it.
    const bool listing = entry.handler == CommandHandler::list || entry.handler == CommandHandler::listAll;
    if (!(listing && level == 1)) {
        po::options_description skip = group("usage_hdr_skip_opts");
        skip.add_options()("skip-components-check", boundSwitch(skipComponentsCheck), text("usage_opt_skip_examine"));
        // Disable-self-upgrade is added here for full commands and in the short general group for
        // the others; each description takes only one of those paths, so it appears once.
        if (extended)
            skip.add_options()("skip-gpg-check", boundSwitch(skipGpgCheck), text("usage_opt_skip_gpg"))(
                "skip-cleanup", boundSwitch(skipCleanup), text("usage_opt_skip_cleanup"))(
                "disable-self-upgrade", boundSwitch(disableSelfUpgrade), text("usage_opt_no_self_upgrade"));
        options.add(skip);
    }

    po::options_description general = group("usage_hdr_general_opts");
    general.add_options()("help", text("usage_opt_help"))("xml", boundSwitch(xmlOutput), text("usage_opt_xml"))(
        "debug", boundSwitch(debug), text("usage_opt_debug"))("truncate-log", boundSwitch(truncateLog), text("usage_opt_truncate_log"))(
        "separate-logs", boundSwitch(separateLogs), text("usage_opt_separate_log"))(
        "email", po::value<std::string>(&notifyEmail), text("usage_opt_email"));
    if (extended)
        general.add_options()("verbose,v", po::value<unsigned>(&verbosity)->implicit_value(1), text("usage_opt_verbose"))(
            "completion,c", text("usage_opt_completion"));
    options.add(general);

    // Reached for the full commands at every level but 0.
    if (level >= 100) addPositional();
    return description;
}

// Returns false when the line asks for help, so the caller runs no handler; otherwise the parsed
// values are stored and all bound members are written.
bool Options::parseCommandLine(const std::vector<std::string>& commandLine)
{
    CommandDescription description = describeCommand(command, 100);
    po::options_description hidden;
    // Added only for parsing, so they are accepted but never shown in the help.
    hidden.add_options()("repatch", "")("skip-patch", "");
    description.options.add(hidden);

    const std::vector<std::string> words(commandLine.begin() + 1, commandLine.end());
    try {
        // The default style allows unambiguous prefixes of long names, so "--dry" may be taken for
        // --dry-run.
        const po::parsed_options parsed = po::command_line_parser(words)
                                              .options(description.options)
                                              .positional(description.positional)
                                              .style(po::command_line_style::default_style)
                                              .run();
        // The words as typed (an abbreviation the parser took included).
        for (const po::option& option : parsed.options)
            if (option.string_key == "dry-run")
                dryRunWords_.insert(option.original_tokens.begin(), option.original_tokens.end());
        // Stored but not yet notified: bound members, notifiers and required checks wait for
        // po::notify below.
        po::store(parsed, variables);
    } catch (po::error_with_option_name& failure) {
        // The library quotes the word it refused; a value given with "=" may be a
        // password, so the message names the option only.
        for (const std::string& word : words) {
            // Only "--name=value" words are looked at: "--proxy-password=x" is replaced in the
            // message by "--proxy-password" when the message quotes it.
            const std::string::size_type equals = word.find('=');
            if (word.compare(0, 2, "--") != 0 || equals == std::string::npos) continue;
            if (std::string(failure.what()).find(word) != std::string::npos) failure.set_original_token(word.substr(0, equals));
        }
        // Rethrows the same object, now carrying the shortened token.
        throw;
    }

    // The deprecated options change nothing but this warning.
    for (const char* hiddenOption : {"repatch", "skip-patch"})
        if (variables.count(hiddenOption))
            Log(0, true) << (Messages::format("warn_deprecated_option") % (std::string("--") + hiddenOption));

    if (variables.count("help")) {
        // Verbosity is read by hand because po::notify, which writes bound members, is skipped for
        // help; printCommandHelp uses it as the help level.
        if (variables.count("verbose")) verbosity = variables["verbose"].as<unsigned>();
        setMode("help", modeCommandHelp);
        return false;
    }
    // Writes every bound member, runs the source and tries notifiers, and refuses a missing
    // required option.
    po::notify(variables);
    return true;
}

// The command word was checked in parseCommand, so the lookup here finds its row.
void Options::runCommandHandler()
{
    const Command& entry = findCommand(command);
    // Dry-run is tested for presence only, since it has no bound member.
    const bool dryRun = variables.count("dry-run") != 0;
    switch (entry.handler) {
    case CommandHandler::version:
        setMode("version", modeVersion);
        break;
    case CommandHandler::help:
        // Exactly one selector gives that command's help; none, or two or more, give the overview.
        setMode("help", arguments.size() == 1 ? modeCommandHelp : modeCommandsOverview);
        break;
    case CommandHandler::listAll:
        setAction("list-all", actionListAll);
        break;
    case CommandHandler::list:
        // Each pair is refused only when both are given on the line; the bound options switch
        // always has a stored default, which does not count.
        checkConflict("presets", "components");
        checkConflict("presets", "options");
        checkConflict("presets", "sources");
        checkConflict("sources", "components");
        checkConflict("sources", "options");
        // The action needs the catalogue: the selectors decide it later.
        mode = modeCommandLine;
        break;
    case CommandHandler::install:
        checkConflict("preset", "components");
        checkRequiresPreset("with");
        checkRequiresPreset("without");
        // A dry run only shows the packages and leaves the status prefix unset.
        setAction(command, dryRun ? actionShowPackages : actionInstall);
        if (!dryRun) statusPrefix = "install_";
        commandKind = commandInstall;
        break;
    case CommandHandler::upgrade:
        // Upgrade goes through setMode, not setAction, and dry-run is not consulted in this
        // branch.
        setMode(command, modeCommandLine);
        commandKind = commandUpgrade;
        break;
    case CommandHandler::update:
        // Unlike install and add or remove, update sets no status prefix, even without a dry run.
        setAction(command, dryRun ? actionShowPackages : actionInstall);
        commandKind = commandUpdate;
        break;
    case CommandHandler::addRemove:
        setAction(command, dryRun ? actionShowPackages : actionInstall);
        if (!dryRun) statusPrefix = "install_";
        commandKind = commandAddRemove;
        break;
    case CommandHandler::stop:
        setMode(command, modeStop);
        break;
    }
}

// Every bound switch and shown override has a default, so presence in variables alone would count
// options never typed; defaulted entries are excluded.
bool Options::givenExplicitly(const std::string& option) const
{
    const auto found = variables.find(option);
    return found != variables.end() && !found->second.defaulted();
}

// Splits every given value with splitList and concatenates the pieces: "--with a,b c" gives {a, b,
// c}; an absent option gives an empty vector.
std::vector<std::string> Options::collectValues(const std::string& option) const
{
    std::vector<std::string> values;
    const auto found = variables.find(option);
    // An entry without a value has nothing to split.
    if (found == variables.end() || found->second.empty()) return values;
    for (const std::string& given : found->second.as<std::vector<std::string>>()) {
        std::vector<std::string> pieces;
        try {
            pieces = splitList(given);
        } catch (const std::runtime_error& failure) {
            // A bad escape in a component list is the operator's typing, not a fault
            // of the installer: refused below, as a value that names nothing.
            Log(1, true) << "Error: the value of --" << option << " is not a comma list: " << failure.what();
        }
        // An empty name would be looked for as a component, and told as one
        // that is not found with nothing to show.
        if (pieces.empty() || std::find(pieces.begin(), pieces.end(), std::string()) != pieces.end()) {
            error refusal(2, 1, 1, 2);
            // The message quotes the whole value as typed, not the single piece that failed.
            refusal << (Messages::format("err_param_invalid") % ("--" + option) % given);
            throw refusal;
        }
        values.insert(values.end(), pieces.begin(), pieces.end());
    }
    return values;
}

// Raised as a po::error, the same type the parser throws, with both option names in the message.
void Options::checkConflict(const std::string& first, const std::string& second) const
{
    if (givenExplicitly(first) && givenExplicitly(second))
        throw po::error((Messages::format("err_opt_conflict") % first % second).str());
}

// With or without given alone, without a preset, is refused; a preset alone is fine.
void Options::checkRequiresPreset(const std::string& option) const
{
    if (givenExplicitly(option) && !givenExplicitly("preset"))
        throw po::error((Messages::format("err_opt_requires") % option % "preset").str());
}

void Options::printCommandHelp(std::ostream& out)
{
    // "help install" describes install, while plain "help" describes the help command itself.
    const std::string word = (command == "help" && arguments.size() == 1) ? arguments.front() : command;
    // The help level is the verbosity, so -v gives the extended help.
    const CommandDescription description = describeCommand(word, verbosity);

    // With --completion the answer is an object keyed by each long option of the same description,
    // telling shells whether a value follows.
    if (variables.count("completion")) {
        out << "{";
        bool first = true;
        for (const auto& option : description.options.options()) {
            out << (first ? "\n" : ",\n");
            first = false;
            const std::string parameter = option->format_parameter();
            // No parameter, or an optional one such as verbose's "[arg(=1)]", counts as a flag;
            // --preset shows "arg" and so takes a value.
            const bool flag = parameter.empty() || parameter[0] == '[';
            out << "  \"--" << option->long_name() << "\": {\"flag\": " << (flag ? "true" : "false") << "}";
        }
        out << "\n}" << std::endl;
        return;
    }

    // The hint line stays empty except in the short help.
    out << Messages::get("usage_cmd_prefix") << word << " " << description.synopsis << "\n\n"
        << description.text << "\n"
        << description.options << "\n"
        << description.hint << std::endl;
}
