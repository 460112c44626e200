/*
 * Runs the component settings page. show counts the components that have settings and those whose
 * settings are all defined, and from the two counts picks one of three modes; the mode decides the
 * legend, the hint and which keys run accepts. Entering settings walks an Asker, a visitor, over
 * the parameter manager. It prints a numbered heading per owning component, asks each setting
 * according to its type, and after each component asks whether to go on or redo that component. A
 * redo silences the rest of that walk and makes walk return true, so askParams walks again until a
 * walk ends without one.
 */
#include "installer/wizard/TextDlgOptions.h"

#include "installer/components/KwComponent.h"
#include "installer/params/ParamTypes.h"

#include "common/Log.h"
#include "common/Messages.h"

#include <functional>
#include <iomanip>
#include <memory>

void TextDlgOptions::show()
{
    showHeader(Messages::get("options_page_hdr"));
    // For example, 5 components with settings and 2 fully defined give someDefined, and body2 then
    // reports 5 - 2 = 3 components left undefined.
    const int withParams = params().countComponentsWithParams();
    const int defined = params().countComponentsWithDefinedParams();
    out() << withParams << Messages::get("options_page_body1");
    if (defined == 0) {
        out() << Messages::get("options_page_body3");
        mode_ = noneDefined;
    } else if (defined == withParams) {
        out() << Messages::get("options_page_body4");
        mode_ = allDefined;
    } else {
        out() << (Messages::format("options_page_body2") % (withParams - defined)).str();
        mode_ = someDefined;
    }
    out() << "\n";
    // The legend offers u only when some settings are undefined, and r only when all are defined,
    // which matches the keys run accepts in each mode.
    switch (mode_) {
    case noneDefined:
        showLegend({"wizard_legend_f_forward_specify_params", "wizard_legend_b_back", "wizard_legend_q_quit"});
        break;
    case someDefined:
        showLegend({"wizard_legend_f_forward_specify_params", "wizard_legend_u_specify_undefined_params",
                    "wizard_legend_b_back", "wizard_legend_q_quit"});
        break;
    case allDefined:
        showLegend({"wizard_legend_f_forward_skip_params", "wizard_legend_r_redefine_params_all",
                    "wizard_legend_b_back", "wizard_legend_q_quit"});
        break;
    }
    out() << Messages::get("wizard_prompt_action");
}

const char* TextDlgOptions::hint() const
{
    // The capital letter marks the default answer passed to askAction in run.
    switch (mode_) {
    case allDefined:
        return "F/r/b/q";
    case noneDefined:
        return "F/b/q";
    case someDefined:
        return "F/u/b/q";
    }
    // This is reached only if mode_ holds none of the three modes; run always calls show first,
    // and show sets mode_.
    return "b/q";
}

int TextDlgOptions::run()
{
    show();
    for (;;) {
        const Answer answer = askAction(hint(), "F");
        // P and N are accepted as synonyms for back and forward.
        if (answer.is('B') || answer.is('P')) return DLG_BACK;
        if (answer.is('Q')) return DLG_QUIT;
        // With everything defined, forward skips the questions. In the other modes, forward asks
        // every setting, defined or not.
        if (answer.is('F') || answer.is('N')) return mode_ == allDefined ? DLG_FORWARD : askParams(false);
        // In allDefined mode U passes false, so it asks all settings just like R does. Only in
        // someDefined mode does it limit the walk to undefined settings.
        if (answer.is('U') && mode_ != noneDefined) return askParams(mode_ == someDefined);
        if (answer.is('R') && mode_ == allDefined) return askParams(false);
        out() << Messages::get("wizard_prompt_action_retry");
    }
}

// Always reports forward: the questions offer no back or quit, only forward and redo.
int TextDlgOptions::askParams(bool undefinedOnly)
{
    Asker asker(console(), undefinedOnly);
    // The empty body is intended: each walk does all the asking, and the loop only repeats it
    // while a redo was requested.
    while (asker.walk(params())) {
    }
    return DLG_FORWARD;
}

bool TextDlgOptions::Asker::walk(ParamManager& params)
{
    // The per-walk state is reset here. restart_ and redoComponent_ are left alone, so a walk
    // after a redo gets the parameter recorded at the last component heading and still knows which
    // component to ask again.
    current_.reset();
    redo_ = false;
    count_ = 0;
    params.accept(*this, restart_, true);
    return redo_;
}

void TextDlgOptions::Asker::visit(const ParamPtr& param)
{
    // Once a redo is requested, the remaining parameters of this walk are passed over without a
    // question.
    if (redo_) return;
    // A parameter is attributed to the first component it lists.
    const KwComponentPtr& owner = param->getComponents().front();
    // In undefined-only mode, defined settings are skipped, except those of the component chosen
    // for a redo, which is asked in full.
    if (undefinedOnly_ && param->isDefined() && owner != redoComponent_) return;
    if (owner != current_) {
        // The previous component is confirmed only when the first parameter of the next one
        // arrives. end confirms the last one.
        if (current_) {
            confirmComponent();
            if (redo_) return;
        }
        ++count_;
        current_ = owner;
        // The first parameter of each component is remembered, so a redo can restart from that
        // component.
        restart_ = param;
        out() << "\n\n" << count_ << ") Component: " << owner->name << "\n\n";
    }
    ask(*param);
}

void TextDlgOptions::Asker::end()
{
    if (!redo_) confirmComponent();
}

void TextDlgOptions::Asker::confirmComponent()
{
    // Nothing was asked in this walk, for instance when every setting is defined in undefined-only
    // mode, so there is nothing to confirm.
    if (!current_) return;
    out() << (Messages::format("options_page_body5") % current_->name).str() << "\n";
    showLegend({"wizard_legend_f_forward", "wizard_legend_r_redefine_params_one"});
    const char* prompt = "wizard_prompt_action";
    for (;;) {
        out() << Messages::get(prompt);
        const Answer answer = askAction("F/r", "F");
        if (answer.is('F') || answer.is('N')) return;
        if (answer.is('R')) {
            redo_ = true;
            redoComponent_ = current_;
            return;
        }
        prompt = "wizard_prompt_action_retry";
    }
}

void TextDlgOptions::Asker::ask(Param& param)
{
    // The value offered is the stored one, else the default, else empty.
    const std::string current = param.isDefined() ? param.getStoredValue()
                                : param.hasDefault() ? param.getDefault()
                                                     : std::string();
    const std::string& label = param.getDescription();
    // A document may leave a setting without a name; its id still tells the
    // operator what is asked, as the web page labels it.
    const std::string& prompt = param.getName().empty() ? param.getId() : param.getName();

    // Asks until the setting takes the answer; a refusal shows the setting's
    // error text (never the refused text: it may be a password).
    auto askUntilAccepted = [&](const std::function<std::string()>& answer) {
        while (!param.setValue(answer())) out() << param.getErrorMessage() << "\n";
    };

    if (ParamEnum* choice = dynamic_cast<ParamEnum*>(&param)) {
        out() << label << "\n";
        const ParamEnum::Choices& choices = choice->getChoices();
        if (choices.empty()) {
            // Nothing to choose from: a fault of the settings document, which the
            // operator cannot mend here.
            Log(1, true) << "Warning: the setting " << param.getId() << " offers no choice; it is not asked.";
            return;
        }
        // If no choice equals the current value, kept stays 0, so F takes the first choice.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const bool marked = choices[i].first == current;
            if (marked) kept = i;
            // For choices a, b, c with current "b", the lines are " 1. ( ) ...", " 2. (*) ..." and
            // " 3. ( ) ...", and kept becomes 1.
            out() << std::setw(2) << i + 1 << ". (" << (marked ? '*' : ' ') << ") " << choices[i].second << "\n";
        }
        // Three choices give the hint "1-3"; a single choice gives "1".
        const std::string hint = choices.size() == 1 ? "1" : "1-" + std::to_string(choices.size());
        askUntilAccepted([&] {
            const char* key = "wizard_prompt_number";
            for (;;) {
                out() << Messages::get(key);
                const Answer answer = askAction(hint, "F");
                // Numbers are 1-based, so only 1 up to the choice count pick a choice; anything
                // else except F is asked again.
                if (answer.isNumber() && answer.number() >= 1 &&
                    static_cast<std::size_t>(answer.number()) <= choices.size())
                    return choices[answer.number() - 1].first;
                if (answer.is('F')) return choices[kept].first;
                key = "wizard_prompt_number_retry";
            }
        });
    } else if (dynamic_cast<ParamBool*>(&param)) {
        out() << label << "\n";
        // A bool setting holding "true" or "false" is offered as yes or no; any other stored text
        // is shown as it is.
        const std::string shown = current == "true" ? "yes" : current == "false" ? "no" : current;
        askUntilAccepted([&] { return askText(prompt, shown); });
    } else if (dynamic_cast<SubParams*>(&param)) {
        // A group of settings only prints a heading; its members arrive as parameters of their
        // own.
        out() << "\n --- " << label << " ---\n";
    } else if (dynamic_cast<ParamPassword*>(&param)) {
        out() << label << "\n";
        askUntilAccepted([&] { return askPassword(prompt, current); });
    } else if (dynamic_cast<ParamStatic*>(&param)) {
        // A fixed setting is shown and stores its default without asking anything.
        out() << label << "\n" << prompt << ": " << param.getDefault() << "\n";
        param.setValue(param.getDefault());
    } else if (dynamic_cast<ParamHidden*>(&param)) {
        // A hidden setting stores its default silently. The early return also skips the blank line
        // printed after asked settings.
        param.setValue(param.getDefault());
        return;
    } else {
        out() << label << "\n";
        askUntilAccepted([&] { return askText(prompt, current); });
    }
    out() << "\n";
}
