// Swedish texts of the installer messages: program name, help pages, wizard, progress and status texts.
#include "messages/MessageLoaders.h"

namespace {

// Each entry pairs a message key with its Swedish text. The array size comes from the initializer,
// so adding or removing entries needs no count to be kept in step. The array has namespace-scope
// static storage and internal linkage, which lets it be passed as a template argument below
// without clashing with same-named tables in other files. Keep the placeholders exactly as they
// are when editing a text. Some texts use %s, filled in order of the arguments, and others use
// %1%, %2% and %3%, filled by position. For example, usage_cmd_list_tail repeats %1% several
// times, but the caller still supplies only three values.
constexpr MessagePair kInstallerMessages_sv_SE[] = {
    {"Kitwright", "Zarni Installer"},
    {"usage_cmd_list_tail",
     "Exempel:\n"
     "  Lista tillgängliga produkter:\n"
     "    list\n"
     "  Lista de senaste tillgängliga Zarni-utgåvorna med standardversionstyperna:\n"
     "    list %1%\n"
     "  Lista alla tillgängliga Zarni-utgåvor:\n"
     "    list %1% all\n"
     "  Visa den senaste tillgängliga förhandsutgåvan av Zarni (versionstypen 'testing'):\n"
     "    list %1% testing\n"
     "  Lista komponenterna i Zarni %2% (vald med produkt-ID och version):\n"
     "    list %1% %2% --components\n"
     "  Lista installationsförinställningarna i Zarni %2% (vald med utgåve-ID):\n"
     "    list %3% --presets\n"},
    {"usage_cmd_install_tail",
     "Exempel:\n"
     "  Installera den rekommenderade uppsättningen komponenter i den senaste\n"
     "  allmänt tillgängliga utgåvan av Zarni:\n"
     "    install\n"
     "  Installera den senaste tillgängliga förhandsutgåvan av Zarni:\n"
     "    install testing\n"
     "  Installera Zarni %2% (vald med version):\n"
     "    install %1% %2%\n"
     "  Installera hela uppsättningen Zarni-komponenter utan Java-stöd och\n"
     "  webbposten Horde (utgåvan väljs med ID):\n"
     "    install %3% --preset Full --without java horde\n"},
    {"usage_cmd_upgrade_tail",
     "Exempel:\n"
     "  Uppgradera till Zarni %2% (vald med produkt-ID och version):\n"
     "    upgrade %1% %2%\n"
     "  Uppgradera till Zarni %2% (vald med utgåve-ID):\n"
     "    upgrade %3%\n"
     "  Uppgradera till den senaste tillgängliga stabila Zarni-utgåvan:\n"
     "    upgrade %1% stable\n"},
    {"usage_cmd_update_tail",
     "Exempel:\n"
     "  Installera de senaste tillgängliga uppdateringarna av alla installerade produkter:\n"
     "    update\n"
     "  Uppdatera Zarni-installationen:\n"
     "    update %1%\n"
     "  Installera bara uppdateringar av Zarni och uppdatera om möjligt inte andra\n"
     "  tjänster som Zarni hanterar (gäller bara produkten '%1%'):\n"
     "    update --panel-only\n"},
    {"usage_selector",
     "Varje SELECTOR är något av följande:\n"
     "  produkt-ID,           t.ex. '%1%'\n"
     "  versionstyp,          t.ex. 'stable' eller 'all' för inget versionstypfilter\n"
     "  utgåvans version,  t.ex. '%2%'\n"
     "  utgåve-ID,            t.ex. '%3%'\n"
     "\n"
     "Använd kommandot 'list' för att kontrollera vilka väljare som är giltiga.\n"},
    {"usage_product",
     "PRODUCT är en väljare för produkt-ID, t.ex. '%1%'.\n"
     "Använd kommandot 'list' för att kontrollera vilka produkt-ID som är giltiga.\n"},
    {"download_file", "Hämtar filen "},
    {"download_total_progress", "(%s av %s) "},
    {"download_retry_progress", " (försök %s av %s)"},
    {"download_retry", "%s. Försöker igen om %s sekund(er)..."},
    {"progress_stage_init", "Zarni Installer har startats"},
    {"progress_stage_prep", "Förbereder systemet"},
    {"progress_stage_resolv", "Löser paketberoenden"},
    {"progress_stage_download", "Hämtar paket"},
    {"dpkg_register_new_arch", "Registrerar stöd för arkitekturen %s"},
    {"examine_unpassed", "Kontrollen av komponenter och produkt hittade minst ett viktigt problem:"},
    {"examine_post_results", "Resultat av kontrollen av komponenter och produkt:"},
    {"examine_signal", "Kontrollen avslutades av signalen %s."},
    {"examine_time_limit", "Kontrollen blev inte klar inom %s sekunder och stoppades."},
    {"check_system_packages", "Söker efter installerade paket... "},
    {"read_system_packages", "Hämtar information om de installerade paketen... "},
    {"status_not_locked", "Zarni Installer körs inte."},
    {"status_locked_by_another", "Uppdateringen låstes av en annan uppdateringsprocess."},
    {"status_daemon_launched", "Bakgrundsprocessen för Zarni Installer har startats."},
    {"status_busy", "En annan instans av Zarni Installer körs redan."},
    {"error_sys_stable", "Alla paket installerades inte."},
    {"error_sys_unsure", "Varning! Alla paket installerades inte.\nKontrollera att systemets tjänster fungerar."},
    {"error_sys_broken", "Obs! Programvaran kanske inte fungerar."},
    {"error_sys_unchanged", "Ingenting ändrades: inget paket installerades, uppgraderades eller togs bort."},
    {"error_sys_still_unfinished", "Den föregående installationen är fortfarande inte slutförd. När orsaken ovan är åtgärdad kör du samma kommando igen för att slutföra den."},
    {"error_sys_extensions_removed", "Dessa tillägg togs bort före felet: %s. När orsaken ovan är åtgärdad kör du samma kommando igen för att slutföra ändringen."},
    {"error_sys_keys_left", "Paketverktyget litar fortfarande på de signeringsnycklar som den här körningen importerade: ta bort dem med '%s' om inte en annan produkt behöver dem."},
    {"error_sys_key_gone", "Paketverktyget litar inte längre på signeringsnyckeln %s (nyckel-id %s) som det litade på före den här körningen: det vägrade att ta tillbaka den. Återställ den med '%s'."},
    {"error_sys_still_unfinished_dry_run", "Den föregående installationen är fortfarande inte slutförd, och en provkörning slutför ingenting. När orsaken ovan är åtgärdad kör du '%s' för att slutföra den."},
    {"told_command_password", "Sätt tillbaka varje lösenord eller värde du angav i stället för %s innan du kör det."},
    {"error_dry_run_keys_changed", "Provkörningen kunde inte lämna pakethanterarens signeringsnycklar som den fann dem."},
    {"error_wizard_keys_changed", "Guiden lämnades innan någon installation startade, men den kunde inte lämna pakethanterarens signeringsnycklar som den fann dem."},
    {"warn_kept_key_untrusted", "En tidigare körning av installationsprogrammet raderade signeringsnyckeln med nyckel-id %s och sparade den i %s; pakethanteraren litar inte på den nu. Återställ den med '%s', eller ta bort filen om nyckeln inte längre önskas."},
    {"error_sys_dry_run", "En provkörning installerar ingenting: inget paket installerades, uppgraderades eller togs bort."},
    {"warn_key_file_no_key", "Filen %s, som en tidigare körning av installationsprogrammet skrev för en signeringsnyckel, innehåller ingen nyckel som pakethanteraren kan importera, och ingen nyckel ändrades för den. Se innehållet med '%s' och ta bort den med '%s' när den inte längre behövs."},
    {"warn_imported_key_left", "En tidigare körning av installationsprogrammet importerade signeringsnyckeln med nyckel-id %s bara för att titta och avslutades innan den tog tillbaka nyckeln; pakethanteraren vägrade ta bort den nu och litar fortfarande på den. Ta bort den med '%s'."},
    {"warn_installed_key_stays", "En tidigare körning av installationsprogrammet importerade signeringsnyckeln med nyckel-ID %s för sin installation och avslutades innan den var klar; paketen den installerade kontrolleras mot den nyckeln, så pakethanteraren fortsätter att lita på den."},
    {"warn_installed_key_unused", "En tidigare körning av installationsprogrammet importerade signeringsnyckeln med nyckel-ID %s för sin installation och avslutades innan något paket signerat med den nyckeln var installerat; pakethanteraren litar fortfarande på den. Om inte en pakethanterare från den körningen fortfarande arbetar, ta bort den med '%s'."},
    {"warn_imported_key_imported_again", "En tidigare körning av installationsprogrammet importerade signeringsnyckeln med nyckel-ID %s bara för att titta och avslutades innan den tog tillbaka nyckeln; nyckeln har importerats igen sedan dess, så pakethanteraren fortsätter att lita på den och endast den körningens post togs bort."},
    {"warn_imported_key_taken_back", "En tidigare körning av installationsprogrammet importerade signeringsnyckeln med nyckel-ID %s bara för att titta och avslutades innan den tog tillbaka nyckeln; den har tagits tillbaka nu, och pakethanteraren litar inte längre på den."},
    {"keys_kept_packages_in_place", "Pakethanteraren fortsätter att lita på signeringsnyckeln med nyckel-ID %s som den här körningen importerade: produktens paket som den installerade innan körningen avslutades kontrolleras mot den nyckeln."},
    {"stop_extensions_removed", "Körningen stoppades efter att dessa tillägg hade tagits bort: %s. Kör samma kommando igen för att slutföra ändringen."},
    {"err_deb_plan_too_long", "apt-get-kommandot som installerar planens %s paket kan inte startas (%s). Installera färre komponenter åt gången, eller höj stackgränsen (ulimit -s) för skalet som startar installationsprogrammet: ett program kan starta med en fjärdedel av den, högst 6 MiB."},
    {"error_rep_none", ""},
    {"error_rep_again", "Försök att installera paketen igen senare."},
    {"error_supp_none", "Åtgärda problemet och försök att installera paketen igen."},
    {"completing_unfinished_installation", "Den föregående installationen slutfördes inte: den slutförs nu, med alla komponenters POST-åtgärder efter installationen."},
    {"completing_cut_upgrade", "En tidigare uppgradering slutfördes inte: dessa installerade paket från produkten kräver fortfarande de äldre versioner den ersatte, så den här körningen uppgraderar även dem till versionen: %s."},
    {"err_state_differs", "Ändringarna genomfördes inte som planerat (paket: planerad version → version som är installerad nu): %s."},
    {"removing_packages_tree", "De här paketen tas bort eftersom installationen inte kan behålla dem: %s."},
    {"replacing_packages", "Dessa installerade paket ersätts av paket som gör dem föråldrade: %s."},
    {"replacing_package", "Paketet %s ersätts av %s, som pakethanteraren gör."},
    {"usage_opt_force_remove_tree", "Låt ändringen ta bort installerade paket som den inte kan behålla (paket som kräver versioner som den ersätter); utan detta avvisas en sådan ändring"},
    {"release_run_cut", "en tidigare körning avbröts eller misslyckades innan den var klar: kör samma kommando igen för att slutföra den"},
    {"comps_not_installed_not_removed", "Följande komponenter är inte installerade och tas därför inte bort: %s."},
    {"pkgs_not_installed_not_removed", "Följande paket är inte installerade och tas därför inte bort: %s."},
    {"err_pkg_foreign_only", "Paketet %s är bara installerat för andra arkitekturer än systemets egen, så namnet ensamt anger inte vilket paket som ska tas bort. Ange det med dess arkitektur: %s."},
    {"components_allready_installed", "Du har redan den senaste versionen av produkterna och alla valda komponenter installerade. Installationen fortsätter inte."},
    {"releases_no_avail", "Installationen fortsätter inte eftersom ditt operativsystem\n\"%s\" inte stöds.\n\nI Zarnis versionsinformation finns en fullständig lista\növer operativsystem som stöds.\n"},
    {"insttypes_page_hdr1", "Välj installationstyp för %s"},
    {"components_page_body2", "Välj de komponenter i %s som du vill installera:"},
    {"components_page_num_selected", "%s av %s komponenter valda"},
    {"options_page_body2", "Parametrar för %s komponenter behöver anges.\n"},
    {"options_page_body5", "\nKomponenten '%s': alla nödvändiga parametrar har angetts.\n"},
    {"packages_page_body_install", "Det finns %s paket som produkten behöver för att fungera korrekt och som\ninte hittades i systemet.\n"},
    {"packages_page_body_upgrade", "Det finns %s paket som måste uppgraderas\nför att produkten ska kunna installeras.\n"},
    {"packages_page_body_remove", "Det finns %s paket som är installerade men kommer att tas bort.\n"},
    {"install_start", "Tillämpar ändringar i systemet"},
    {"install_ok", "Ändringarna har tillämpats."},
    {"err_send_mail", "Varning: Det gick inte att skicka installationsrapporten via e-post."},
    {"err_read_prodsinfo", "Det gick inte att läsa produktinformation från filen "},
    {"warn_deprecated_option", "VARNING: kommandoradens tillval %s ogillas och kommer att ignoreras."},
    {"warn_settings_not_used", "Varning: Ingen vald komponent använder inställningen/inställningarna %s; värdena som angavs på kommandoraden används inte."},
    {"warn_dpkg_unfinished", "dpkg avbröts vid en tidigare körning; installationen kör 'dpkg --configure -a' innan den ändrar något."},
    {"err_chk_md5", "Det gick inte att beräkna en kontrollsumma för filen "},
    {"new_build_avail", "Varning: Ett nytt bygge av produkten finns på servern."},
    {"added_comps_by_deps", "Följande komponenter kommer att installeras eftersom de krävs av komponenterna som du valde:"},
    {"removed_comps_by_deps", "Följande komponenter kommer att tas bort eftersom de står i konflikt med komponenterna som du valde att installera eller kräver komponenterna som du valde att ta bort:"},
    {"err_dep_from_pkg_unresolved", "%s: Inga lämpliga lösningar hittades\nför beroendet \"%s\".\n"},
    {"err_pkg_downgrade", "Det går inte att nedgradera paketet '%s' till version %s:\n  version %s är installerad just nu."},
    {"err_pkg_clash", "Paketen \"%s\" och \"%s\" kan inte installeras samtidigt"},
    {"err_pkg_fileconfl", "på grund av konflikten med filen \"%s\""},
    {"err_pkg_depconfl", "eftersom \"%s\" står i konflikt med \"%s\"."},
    {"pkg_select_reason", "Paketet \"%s\" valdes på grund av följande beroenden:"},
    {"pkg_select_depend", " \"%s\" från \"%s\""},
    {"deps_report_head", "Följande kan ha orsakat att installationen misslyckades:"},
    {"deps_long_report", "Det uppstod även andra problem. Mer information finns\ni loggfilen: %s.\n"},
    {"user_canceled", "Avbrutet av användaren"},
    {"goto_webinterface_url", "\nWebbgränssnittet har startats.\n  Öppna %s i webbläsaren.\n\n"},
    {"upgrade_from_not_supported_versions", "Du kan bara uppgradera %s till %s eller tidigare. Om du vill uppgradera till den senaste versionen läser du följande artikel: %s"},
    {"stop_already_stopped", "Zarni Installer körs inte."},
    {"stop_sent", "Zarni Installer har ombetts att avsluta."},
    {"download_completed", "redan hämtad"},
    {"download_done", "klart"},
    {"download_all_done", "Alla filer har hämtats."},
    {"download_ext_catalog_feed", "Hämtar flödet från Extensions Catalog..."},
    {"process_apt_get_update", "Uppdaterar APT-paketindexet..."},
    {"question_continue", "Vill du fortsätta?"},
    {"question_show_settings",
     "Detta kan bero på ett problem med installationskällan, anslutningen eller installationsprogrammets inställningar.\n"
     "Installationsprogrammet avslutas på grund av ett fel som inte kan åtgärdas.\n"
     "Vill du se de aktuella inställningarna och hur du ändrar dem?"},
    {"examine_presetup", "Kontrollerar komponenterna och produkten före installationen"},
    {"examine_postsetup", "Kontrollerar komponenterna och produkten efter installationen"},
    {"examine_perform", "Kontrollerar komponenterna och produkten..."},
    {"examine_skip_yesno",
     "Om du fortsätter installationen eller uppgraderingen utan att åtgärda\n"
     "problemen som hittades kan dina data skadas.\n"},
    {"wizard_current_settings", "Aktuella inställningar:"},
    {"yesno_retry", "Skriv Y för ja eller N för nej"},
    {"message_press_enter", "(tryck på Enter för att fortsätta)"},
    {"releases_reporter_no_updates", "Inga uppdateringar finns."},
    {"releases_reporter_list_empty", "Inga produkter finns att installera."},
    {"releases_page_hdr", "Produkter och versioner"},
    {"releases_page_body", "Följande produktversioner finns:"},
    {"releases_no_selected", "Ingen produktversion valdes."},
    {"releases_upgrade_request1", "Du har produktversionen "},
    {"releases_upgrade_request2",
     " installerad.\n"
     "Vill du uppgradera den?"},
    {"wizard_legend_header", "Tillgängliga åtgärder:"},
    {"wizard_legend_f_forward", "(F) Gå framåt"},
    {"wizard_legend_b_back", "(B) Gå bakåt"},
    {"wizard_legend_q_quit", "(Q) Avbryt installationen"},
    {"wizard_legend_s_advanced_settings", "(S) Visa avancerade inställningar"},
    {"wizard_legend_a_select_all", "(A) Markera alla"},
    {"wizard_legend_d_deselect_all", "(D) Avmarkera alla"},
    {"wizard_legend_f_forward_specify_params", "(F) Gå framåt och ange parametrar"},
    {"wizard_legend_f_forward_skip_params", "(F) Gå framåt utan att ändra parametrar"},
    {"wizard_legend_u_specify_undefined_params", "(U) Gå framåt och ange bara parametrar som saknar värde"},
    {"wizard_legend_r_redefine_params_all", "(R) Ange alla parametrar på nytt"},
    {"wizard_legend_r_redefine_params_one", "(R) Ange den här komponentens parametrar på nytt"},
    {"wizard_legend_s_show_packages", "(S) Visa listan över paket"},
    {"wizard_prompt_action", "Välj en åtgärd"},
    {"wizard_prompt_action_retry", "Skriv ett av tecknen i förklaringen ovan"},
    {"wizard_prompt_action_or_number", "Välj en åtgärd eller ett nummer"},
    {"wizard_prompt_action_or_number_retry", "Skriv ett nummer eller tecknet för en åtgärd i förklaringen ovan"},
    {"wizard_prompt_number", "Välj ett nummer"},
    {"wizard_prompt_number_retry", "Skriv ett av numren i listan ovan"},
    {"hello_page_hdr", "Guiden för installation och uppgradering av Zarni"},
    {"hello_page_body",
     "Den här guiden hjälper dig att installera Zarni, uppgradera till en nyare\n"
     "utgåva och lägga till eller ta bort komponenter.\n"
     "\n"
     "------ VIKTIGT ------\n"
     "\n"
     "* Säkerhetskopiera dina data innan du uppgraderar Zarni eller tar bort någon\n"
     "  av dess komponenter.\n"
     "\n"
     "* Avbryt inte installationen medan paket installeras.\n"
     "\n"
     "* Zarni distribueras enligt Zarnis licensavtal för slutanvändare. Läs\n"
     "  villkoren på http://www.zarni.example/legal/terms/ innan du fortsätter:\n"
     "  genom att installera Zarni godkänner du dem.\n"},
    {"source_product_source", " Installera produkter från: "},
    {"source_target_dir", " Spara hämtade filer i: "},
    {"source_from_zarni", "Zarnis uppdateringsserver"},
    {"source_from_network", "nätverksplatsen"},
    {"source_from_local", "den lokala katalogen"},
    {"proxy_no_proxy", " Använd ingen proxy"},
    {"proxy_no_auth", " Använd ingen proxyautentisering"},
    {"proxy_proxy_host", " Använd HTTP-proxy (värd:port): "},
    {"proxy_auth", " Använd proxyautentisering, användarnamn: "},
    {"settings_download_retries", " Antal nya försök efter en misslyckad hämtning: "},
    {"settings_page_hdr", "Avancerade inställningar"},
    {"settings_page_body",
     "De här inställningarna (platsen för produktens distributionspaket, lagringen\n"
     "av hämtade filer, proxyinställningar, hämtningsinställningar) kan anges\n"
     "antingen på kommandoraden eller i konfigurationsfilen.\n"
     "\n"
     " Kommandorad                 | Konfigurationsfil         | Sammanfattning\n"
     "-----------------------------+---------------------------+----------------------\n"
     " --source <URL eller sökväg> | SOURCE=<URL eller sökväg> | installationskälla\n"
     " --target <dir>              | TARGET=<dir>              | hämtningskatalog\n"
     " --proxy-host <värd>         | PROXY_HOST=<värd>         | proxyvärd\n"
     " --proxy-port <port>         | PROXY_PORT=<port>         | proxyport\n"
     " --proxy-user <användare>    | PROXY_USER=<användare>    | proxyanvändarnamn\n"
     " --proxy-password <pass>     | PROXY_PASSWORD=<pass>     | proxylösenord\n"
     " --download-retry-count <N>  | DOWNLOAD_RETRY_COUNT=<N>  | antal hämtningsförsök\n"
     "\n"
     "Argument på kommandoraden går före konfigurationsfilen. Installationsprogrammet\n"
     "läser konfigurationsfilen när det startar; skriv varje inställning på en egen\n"
     "rad, till exempel PROXY_PORT=3128.\n"},
    {"settings_page_cfg", "Plats för installationsprogrammets konfigurationsfil: "},
    {"insttypes_page_hdr", "Installationstyper"},
    {"insttypes_page_body", "En installationstyp är en fördefinierad uppsättning komponenter. Välj en av dem:"},
    {"components_page_hdr", "Lista över primära komponenter"},
    {"components_page_hdr1", "Lista över huvudkomponenter för "},
    {"components_page_body1", "Visa komponenter för produkten:"},
    {"components_page_body3", "Välj de komponenter som du vill installera:"},
    {"components_page_bottom_toggle_components", "Ange ett nummer för att växla motsvarande komponent."},
    {"components_page_bottom_toggle_groups",
     "Ange ett nummer för att växla motsvarande komponent eller visa gruppen (markerad med <+>)."},
    {"components_toggle_also", "För att växla den här komponentens läge måste du också"},
    {"components_install_also", "installera eller uppgradera följande komponenter: "},
    {"components_install_remove_them", "Vill du göra det?"},
    {"components_remove_also", "ta bort följande komponenter: "},
    {"components_unmark_also", "avmarkera följande komponenter: "},
    {"components_atleast_one", "Du måste välja minst en komponent för att fortsätta."},
    {"components_deny_implicit_remove",
     "För att ta bort den här komponenten eller gruppen av komponenter måste du först ta bort komponenter som inte kan tas bort underförstått: "},
    {"components_group_toggle_also", "För att växla de här komponenternas läge måste du också"},
    {"components_group_deny_conflict",
     "Det går inte att växla de här komponenternas läge eftersom det skulle bryta beroenden för följande komponenter: "},
    {"components_group_deny_conflict_suggestion", "Försök att växla komponenterna en i taget i stället."},
    {"need_also_message",
     "Komponenterna som du valde kräver att paket installeras från följande komponenter: \n"},
    {"need_also_remove_message",
     "Komponenterna som du valde kräver att paket tas bort från följande komponenter: \n"},
    {"options_page_hdr", "Komponentparametrar"},
    {"options_page_body1", " komponenter som valts för installation kräver att du anger vissa parametrar.\n"},
    {"options_page_body3", "Du måste ange alla nödvändiga parametrar nu.\n"},
    {"options_page_body4", "Parametrarna för alla dessa komponenter har redan angetts.\n"},
    {"packages_page_hdr", "Paketändringar"},
    {"packages_no_reqpackages", "Inga paket behöver installeras, uppgraderas eller tas bort."},
    {"install_remove", "Tar bort paket: "},
    {"install_again",
     "Obs: "
     "Ett nytt bygge av produkten släpptes medan Zarni Installer installerade paketen.\n"
     "Vill du installera det?"},
    {"install_install_package", "Installerar paket: "},
    {"checking_comps_status", "Identifierar installerade produktkomponenter."},
    {"checking_deps", "Kontrollerar paketberoenden..."},
    {"err_set_proxyvar", "Varning: Det gick inte att ange proxyns miljövariabel för pakethanteraren."},
    {"err_no_librpm", "Fel: Det går inte att läsa in librpm, biblioteket som läser RPM-paketdatabasen."},
    {"err_no_pagers", "Varning: Varken verktyget 'less' eller 'more' hittades."},
    {"installling_pkgs", "Installerar paket"},
    {"installing_pkglist", "Installerar följande paket:"},
    {"warn_apt_cdrom_in_source",
     "Varning: APT-källistan innehåller en CD/DVD-källa. Zarni Installer kan\n"
     "stanna och vänta på skivan. Om skivan inte finns tillgänglig tar du bort\n"
     "cdrom-raderna från /etc/apt/sources.list och filerna i\n"
     "/etc/apt/sources.list.d/ och kör installationen igen."},
    {"retype_password", "Skriv lösenordet igen: "},
    {"webinterface_exit_by_timeout", " Zarni Installer stängdes eftersom det varit inaktivt länge."},
    {"ask_customer_feedback",
     "Vill du hjälpa till att förbättra Zarni genom att skicka felrapporter till\n"
     "Zarnis utvecklare när ett problem uppstår?"},
    {"press_enter_to_exit", "Tryck på ENTER för att avsluta ..."},
    {"comps_no_options", "Ingen av de listade komponenterna har inställningar."},
    {"options_select_all_IPs", "Välj alla IP-adresser"},
    {"searching_need_pkgs", "Söker efter de nödvändiga paketen..."},
    {"confirm_uninstallation", "Vill du verkligen ta bort %s och alla dess komponenter?"},
    {"confirm_uninstallation_title", "Borttagning av %s"},
    {"cancel_uninstallation", "Avbryt borttagningen"},
    {"error_supp_maybe",
     "Åtgärda problemet och försök att installera paketen igen.\n"
     "Du kan söka efter en lösning på Zarnis supportwebbplats https://support.zarni.example/"},
    {"usage_header",
     "Användning: installer [OPTIONS]\n"
     "\n"
     "Zarni Installer installerar, uppgraderar och tar bort Zarni-produkter och\n"
     "deras komponenter. Utan tillval startar programmet den interaktiva guiden\n"
     "i konsolen.\n"
     "\n"},
    {"usage_download",
     " Hämtningstillval:\n"
     "    --source <URL eller absolut sökväg>\n"
     "                         Hämta produkterna från den angivna uppdateringsservern\n"
     "                         eller spegelservern, eller från en lokal katalog.\n"
     "                         Exempelvärden:\n"
     "                          http://updates.zarni.example/\n"
     "                          http://mirror.zarni.example/zarni/\n"
     "                          /root/kestavine/mirror/\n"
     "\n"
     "    --target <dir>       Spara de hämtade filerna i den angivna katalogen.\n"
     "                         Exempelvärde:\n"
     "                          /root/kestavine\n"
     "\n"
     "    --download-retry-count <nummer>\n"
     "                         Hur många gånger en misslyckad hämtning görs om\n"
     "                         (standard: 3).\n"
     "\n"},
    {"usage_proxy",
     " Proxytillval:\n"
     "    --proxy-host <host>  Proxyserverns värdnamn eller IP-adress.\n"
     "\n"
     "    --proxy-port <port>   Proxyserverns port (standard: 3128).\n"
     "\n"
     "    --proxy-user <user>   Användarnamn för proxyautentisering.\n"
     "\n"
     "    --proxy-password <password>\n"
     "                         Lösenord för proxyautentisering.\n"
     "\n"},
    {"usage_selectors",
     " Tillval för val av produkt och utgåva:\n"
     "    --select-product-id <produkt-id>\n"
     "                         Välj produkten som tillvalen efter det gäller.\n"
     "                         Välj produktens utgåva med ett av dessa tillval:\n"
     "                           --select-release-id, --select-release-latest,\n"
     "                           --select-release-current\n"
     "\n"
     "    --select-release-id <version-id>\n"
     "                         Välj utgåvan med det angivna ID:t.\n"
     "\n"
     "    --select-release-latest\n"
     "                         Välj den senaste tillgängliga utgåvan av produkten.\n"
     "\n"
     "    --select-release-current\n"
     "                         Välj den installerade utgåvan av produkten.\n"
     "\n"
     "    --tier <versionstyper>      Erbjud bara utgåvorna av de angivna\n"
     "                         versionstyperna, en kommaavgränsad lista som\n"
     "                         stable,testing. Standard är \"stable,release,current\".\n"
     "\n"
     "    --all-versions       Filtrera inte utgåvorna efter versionstyp. Med det här\n"
     "                         tillvalet erbjuder installationsprogrammet utgåvorna av\n"
     "                         alla versionstyper, även förhandsutgåvor.\n"
     "\n"},
    {"usage_install",
     " Installationstillval:\n"
     "    --installation-type <typnamn>\n"
     "                         Installera komponenterna av den angivna\n"
     "                         installationstypen (till exempel 'Recommended' eller\n"
     "                         'Full') i den valda produktutgåvan.\n"
     "                         Exempel:\n"
     "                         1) de rekommenderade komponenterna i senaste Zarni:\n"
     "                           --select-product-id zarni --select-release-latest \\\n"
     "                           --installation-type Recommended\n"
     "                         2) alla komponenter i Zarni-utgåvan ZARNI_12_5_30:\n"
     "                           --select-product-id zarni \\\n"
     "                           --select-release-id ZARNI_12_5_30 \\\n"
     "                           --installation-type Full\n"
     "\n"
     "    --install-component <komponent id>\n"
     "                         Installera den angivna komponenten i den valda\n"
     "                         produktutgåvan. Upprepa tillvalet för att installera\n"
     "                         flera komponenter.\n"
     "                         Exempel:\n"
     "                         1) lägg till webbposten Horde i den installerade Zarni:\n"
     "                             --select-product-id zarni --select-release-current \\\n"
     "                             --install-component horde\n"
     "                         2) installera Zarni 12.5.30 med panelen och Postfix:\n"
     "                             --select-product-id zarni \\\n"
     "                             --select-release-id ZARNI_12_5_30 \\\n"
     "                             --install-component panel --install-component postfix\n"
     "\n"
     "    --set-option <setting_name>=<setting_value>\n"
     "                         Ange en komponentinställning för produkten som det\n"
     "                         föregående --select-product-id anger. Upprepa tillvalet\n"
     "                         för att ange flera inställningar.\n"
     "\n"},
    {"usage_remove",
     " Tillval för borttagning:\n"
     "    --remove-component <komponent id>\n"
     "                         Ta bort den angivna komponenten i den valda produkten.\n"
     "                         Upprepa tillvalet för att ta bort flera komponenter.\n"
     "                         Exempel:\n"
     "                         1) ta bort webbposten Horde från Zarni:\n"
     "                            --select-product-id zarni --remove-component horde\n"
     "                         2) ta bort två komponenter på en gång:\n"
     "                            --select-product-id zarni \\\n"
     "                            --remove-component horde \\\n"
     "                            --remove-component postfix\n"
     "\n"
     "    --remove-everything   Ta bort alla komponenter i den valda produkten, det vill\n"
     "                         säga ta bort själva produkten.\n"
     "                         Exempel (ta bort Zarni):\n"
     "                            --select-product-id zarni --remove-everything\n"
     "\n"
     "    --interactive-uninstall\n"
     "                         Vänta tillsammans med --remove-everything på Enter\n"
     "                         innan Zarni Installer avslutas.\n"
     "\n"},
    {"usage_upgrade",
     " Uppgraderingstillval:\n"
     "    --upgrade-installed-components\n"
     "                         Uppgradera de installerade komponenterna i den valda\n"
     "                         produkten till den valda utgåvan.\n"
     "                         Exempel:\n"
     "                         1) de senaste uppdateringarna för installerade Zarni:\n"
     "                             --select-product-id zarni --select-release-current \\\n"
     "                             --upgrade-installed-components\n"
     "                         2) uppgradera Zarni till utgåvan ZARNI_12_5_30:\n"
     "                             --select-product-id zarni \\\n"
     "                             --select-release-id ZARNI_12_5_30 \\\n"
     "                             --upgrade-installed-components\n"
     "\n"
     "    --include-components-from-class <klass>\n"
     "                         Uppgradera bara de installerade komponenter i den valda\n"
     "                         produkten som hör till den angivna klassen, till exempel\n"
     "                         aspect=panel. Upprepa tillvalet för att ange flera\n"
     "                         klasser.\n"
     "\n"},
    {"usage_no_warn",
     " Tillval för komponentkontroll:\n"
     "    --skip-components-check\n"
     "                         Kör inte kontrollerna av komponenterna och produkten\n"
     "                         före och efter installationen. Zarni Installer kör\n"
     "                         kontrollerna för att hitta problem som kan skada dina\n"
     "                         data, så hoppa bara över dem när du är säker på att\n"
     "                         installationen är riskfri.\n"
     "\n"},
    {"usage_list",
     " Tillval för att lista produkter, utgåvor och komponenter:\n"
     "    --show-releases       Lista tillgängliga utgåvor av den valda produkten\n"
     "                         (Zarni om ingen produkt har valts), med deras\n"
     "                         utgåve-ID och versionstyper. Zarni Installer listar\n"
     "                         bara utgåvor av versionstyperna \"stable\", \"release\"\n"
     "                         och \"current\" om du inte använder --all-versions eller\n"
     "                         anger andra versionstyper med --tier.\n"
     "\n"
     "    --show-all-releases       Lista alla tillgängliga produkter och deras utgåvor.\n"
     "\n"
     "    --show-os-list       Lista operativsystemen som den valda utgåvan är byggd\n"
     "                         för.\n"
     "\n"
     "    --show-installation-types\n"
     "                         Lista installationstyperna för den valda utgåvan.\n"
     "\n"
     "    --show-components      Lista komponenterna i den valda utgåvan och om var\n"
     "                         och en är installerad, kan uppgraderas eller är\n"
     "                         aktuell. Använd komponent-ID:na som visas med\n"
     "                         --install-component och --remove-component.\n"
     "\n"
     "    --show-upgradable-components\n"
     "                         Lista bara de komponenter som kan uppgraderas.\n"
     "\n"
     "    --show-options       Visa även inställningarna för varje komponent\n"
     "                         tillsammans med --show-components. Tillvalet kan inte\n"
     "                         kombineras med --show-upgradable-components.\n"
     "\n"
     "    --show-packages      Visa tillsammans med tillvalen för installation,\n"
     "                         uppgradering eller borttagning bara de paket som skulle\n"
     "                         installeras [I], uppgraderas [U] eller tas bort [R],\n"
     "                         utan att ändra något.\n"
     "\n"},
    {"usage_automation",
     " Tillval för automatisering:\n"
     "    --enable-xml-output  Skriv ut svar och statusmeddelanden i XML-format, för\n"
     "                         skript och andra program. En installation körs då i\n"
     "                         bakgrunden.\n"
     "\n"
     "    --query-status      Visa om Zarni Installer körs och, i så fall, vilket\n"
     "                         steg och moment arbetet befinner sig i. Svarets\n"
     "                         status är en av:\n"
     "                           query_ok   - Zarni Installer körs inte\n"
     "                           query_busy - Zarni Installer körs\n"
     "\n"
     "    --check-updates      Kontrollera om det finns uppdateringar för den valda\n"
     "                         produkten (Zarni om ingen produkt har valts).\n"
     "                         Exempel:\n"
     "                           --select-product-id zarni --check-updates\n"
     "\n"
     "    --no-daemon          Installera med --enable-xml-output i förgrunden och\n"
     "                         vänta tills installationen är klar.\n"
     "\n"},
    {"usage_web",
     " Tillval för webbgränssnittet:\n"
     "    --web-interface      Kör installationsguiden i en webbläsare i stället för\n"
     "                         i konsolen. Guiden nås på port 8447.\n"
     "\n"
     "    --ssl-cert <file.pem>\n"
     "                         Fil med certifikatet och den privata nyckeln för\n"
     "                         HTTPS. Som standard skapas ett självsignerat certifikat.\n"
     "\n"
     "    --without-ssl      Använd vanlig HTTP för webbgränssnittet.\n"
     "\n"},
    {"usage_override",
     " Tillval som åsidosätter det identifierade operativsystemet:\n"
     "    --override-os-name <arg>\n"
     "                         Använd det angivna namnet på operativsystemet i\n"
     "                         stället för det identifierade.\n"
     "\n"
     "    --override-os-vendor <arg>\n"
     "                         Använd den angivna leverantören av operativsystemet i\n"
     "                         stället för den identifierade.\n"
     "\n"
     "    --override-os-version <arg>\n"
     "                         Använd den angivna versionen av operativsystemet i\n"
     "                         stället för den identifierade.\n"
     "\n"
     "    --override-os-arch <arg>\n"
     "                         Använd den angivna arkitekturen i stället för den\n"
     "                         identifierade.\n"
     "\n"
     "    --override-environment <arg>\n"
     "                         Använd den angivna miljön i stället för den\n"
     "                         identifierade: 'dedicated' eller 'cq'.\n"
     "\n"},
    {"usage_console",
     " Tillval för det interaktiva konsolgränssnittet:\n"
     "    --no-clear           Rensa inte skärmen när du går mellan guidens sidor.\n"
     "\n"},
    {"usage_feedback",
     " Tillval för återkoppling:\n"
     "    --enable-feedback      Tillåt Zarni Installer att skicka en felrapport till\n"
     "                         Zarnis utvecklare när ett problem uppstår.\n"
     "\n"
     "    --disable-feedback    Skicka inga felrapporter. Zarni Installer kommer ihåg\n"
     "                         valet till senare körningar.\n"
     "\n"},
    {"usage_logging",
     " Tillval för loggning och avisering:\n"
     "    --notify-email <email>\n"
     "                         Skicka en rapport om resultatet till den angivna\n"
     "                         e-postadressen när Zarni Installer är klar.\n"
     "\n"
     "    --truncate-log      Töm loggfilen för Zarni Installer vid start.\n"
     "\n"
     "    --separate-logs     Skriv en separat loggfil för varje körning av\n"
     "                         Zarni Installer.\n"
     "\n"
     "    --debug              Skriv felsökningsinformation till loggfilen.\n"
     "\n"},
    {"usage_help",
     " Hjälp- och versionstillval för Zarni Installer:\n"
     "    --version          Visa versionen av Zarni Installer.\n"
     "\n"
     "    --usage,\n"
     "    --help              Visa en översikt över det kommandobaserade gränssnittet.\n"
     "\n"
     "    --help-options      Visa den här hjälpen om det tillvalsbaserade gränssnittet.\n"
     "\n"},
    {"usage_obsolete",
     " Föråldrade tillval:\n"
     "    --disable-zarni-sys-updates\n"
     "                         Användes för att stänga av operativsystemets\n"
     "                         uppdateringar som levereras med Zarni. Tillvalet\n"
     "                         accepteras fortfarande men ändrar inte längre vad som\n"
     "                         installeras.\n"
     "\n"
     "    --install-everything\n"
     "                         Installera alla komponenter i den valda produktutgåvan.\n"
     "                         Använd --installation-type 'Full' i stället.\n"
     "\n"
     "    --branch <versionstyper>\n"
     "                         Samma som --tier.\n"
     "\n"
     "    --skip-branch-filter\n"
     "                         Samma som --all-versions.\n"
     "\n"},
    {"usage_deprecated",
     " Inaktuella tillval (accepteras men ignoreras med en varning):\n"
     "    --source-type         Användes för att ange typen av installationskälla.\n"
     "                         Typen känns nu igen på värdet av --source.\n"
     "\n"
     "    --add-source     Användes för att lägga till en extra paketkälla.\n"
     "\n"
     "    --show-additional-source-types\n"
     "                         Användes för att lista typerna av extra paketkällor.\n"
     "\n"
     "    --show-additional-sources\n"
     "                         Användes för att lista de extra paketkällorna.\n"
     "\n"
     "    --mirror-os          Användes för att spegla produktversioner för ett annat\n"
     "                         operativsystem.\n"
     "\n"
     "    --install-system-only\n"
     "                         Användes för att bara installera systempaketen i Zarni\n"
     "                         Tenebrin.\n"
     "\n"
     "    --allow-kernel-install\n"
     "                         Användes för att tillåta installation av kärnpaket.\n"
     "\n"
     "    --disable-major-updates\n"
     "                         Användes för att förhindra uppgraderingar till en ny\n"
     "                         huvudutgåva. Välj i stället utgåvan som ska installeras\n"
     "                         med --select-release-id eller --select-release-current.\n"
     "\n"
     "    --upgrade-system-packages\n"
     "                         Användes för att även uppgradera operativsystemets paket.\n"
     "\n"
     "    --reinstall-patch    Användes för att installera om den senaste korrigeringen\n"
     "                         av de valda produkterna. Det kommandobaserade\n"
     "                         gränssnittet ignorerar --repatch på samma sätt.\n"
     "\n"
     "    --skip-patch         Användes för att hoppa över installationen av\n"
     "                         korrigeringar. Det kommandobaserade gränssnittet\n"
     "                         ignorerar det på samma sätt.\n"
     "\n"
     "    --no-space-check     Användes för att hoppa över kontrollen av ledigt\n"
     "                         diskutrymme.\n"
     "\n"},
    {"usage_end", "Se 'installer help' för information om det kommandobaserade gränssnittet.\n"},
    {"usage_commands",
     "Användning: installer COMMAND [OPTIONS]\n"
     "\n"
     "Kommandon:\n"
     "   list      Lista tillgängliga produkter, utgåvor, förinställningar och komponenter\n"
     "   list-all    Lista alla tillgängliga produkter och deras utgåvor\n"
     "   install    Installera en produktutgåva\n"
     "   update   Installera de senaste uppdateringarna av installerade produkter\n"
     "   add     Lägg till komponenter i en installerad produkt\n"
     "   remove  Ta bort komponenter från en installerad produkt\n"
     "   upgrade  Uppgradera en installerad produkt till en annan utgåva\n"
     "   stop     Stoppa en Zarni Installer som körs\n"
     "   version   Visa versionen av Zarni Installer\n"
     "   help     Visa hjälp om ett kommando\n"
     "\n"
     "Se 'installer help COMMAND' för hjälp om ett visst kommando.\n"
     "Se 'installer --help-options' för hjälp om det tillvalsbaserade gränssnittet.\n"},
    {"usage_cmd_prefix", "Användning: installer "},
    {"usage_cmd_version", "Visa versionen av Zarni Installer."},
    {"usage_cmd_help",
     "Utan COMMAND listas kommandona. Med COMMAND visas hjälpen för det\n"
     "kommandot; lägg till --verbose (-v) för att se fler av dess tillval."},
    {"usage_cmd_list_all", "Lista alla tillgängliga produkter och deras utgåvor."},
    {"usage_cmd_list",
     "Lista tillgängliga produkter och utgåvor. För en exakt utgåva (ett utgåve-ID,\n"
     "eller ett produkt-ID och en version) listas dess installationsförinställningar\n"
     "(--presets), dess komponenter (--components, med deras inställningar när\n"
     "--options läggs till) eller systemets pakethanterarkonfiguration för den\n"
     "(--sources)."},
    {"usage_cmd_install",
     "Installera en produktutgåva. Utan väljare installeras den senaste tillgängliga\n"
     "utgåvan av Zarni. Välj komponenterna med en förinställning (--preset, som\n"
     "--with och --without justerar) eller ange dem med --components."},
    {"usage_cmd_upgrade",
     "Uppgradera en installerad produkt till en annan utgåva. Ange utgåvan med dess\n"
     "utgåve-ID, med ett produkt-ID och en version eller med ett produkt-ID och en\n"
     "versionstyp (den senaste utgåvan av den versionstypen används). Utan en exakt\n"
     "utgåva listas de tillgängliga utgåvorna."},
    {"usage_cmd_update",
     "Installera de senaste uppdateringarna av alla installerade produkter, eller\n"
     "bara av PRODUCT, utan att uppgradera dem till en annan utgåva."},
    {"usage_cmd_add", "Lägg till komponenter i en installerad produkt."},
    {"usage_cmd_remove", "Ta bort komponenter från en installerad produkt."},
    {"usage_cmd_add_remove_tail", "PRODUCT kan utelämnas när bara en produkt är installerad.\n"},
    {"usage_cmd_stop",
     "Stoppa en Zarni Installer som körs. Den stannar vid nästa säkra punkt; med\n"
     "--terminate stannar den även medan paket installeras."},
    {"usage_components",
     "COMPONENTS är en lista med komponent-ID. Skilj dem åt med blanksteg eller\n"
     "kommatecken, eller upprepa tillvalet:\n"
     "    --components panel horde\n"
     "    --components panel,horde\n"
     "    --components panel --components horde\n"},
    {"usage_verbose",
     "Lägg till '--verbose' (eller '-v') för att se fler tillval, '--verbose=2' för att se alla tillval."},
    {"usage_hdr_command_opts", "Kommandotillval"},
    {"usage_hdr_general_opts", "Allmänna tillval"},
    {"usage_hdr_download_opts", "Hämtningstillval"},
    {"usage_hdr_proxy_opts", "Proxytillval"},
    {"usage_hdr_skip_opts", "Tillval som hoppar över steg"},
    {"usage_hdr_env_opts", "Tillval som åsidosätter operativsystemet"},
    {"usage_opt_source",
     "Installationskälla: "
     "URL till uppdateringsservern eller en spegelserver, eller absolut sökväg till en lokal katalog"},
    {"usage_opt_target", "Katalog för hämtade filer"},
    {"usage_opt_tries", "Antal nya försök efter en misslyckad hämtning (standard: 3)"},
    {"usage_opt_ext", "URL till den Extensions Catalog som ska användas i stället för den som produkten anger"},
    {"usage_opt_proxy_host", "Proxyserverns värdnamn eller IP-adress"},
    {"usage_opt_proxy_port", "Proxyserverns port (standard: 3128)"},
    {"usage_opt_proxy_user", "Användarnamn för proxyautentisering"},
    {"usage_opt_proxy_pass", "Lösenord för proxyautentisering"},
    {"usage_opt_skip_examine", "Kör inte kontrollerna av komponenter och produkt före och efter installationen"},
    {"usage_opt_skip_gpg", "Verifiera inte paketens GPG-signaturer"},
    {"usage_opt_skip_cleanup", "Behåll konfigurationen av paketförråden när installationsprogrammet avslutas"},
    {"usage_opt_no_self_upgrade", "Ersätt inte Zarni Installer med en nyare eller äldre version av sig själv"},
    {"usage_opt_help", "Visa hjälpen för kommandot"},
    {"usage_opt_xml", "Skriv ut svar och statusmeddelanden i XML-format"},
    {"usage_opt_debug", "Skriv felsökningsinformation till loggfilen"},
    {"usage_opt_truncate_log", "Töm loggfilen för Zarni Installer vid start"},
    {"usage_opt_separate_log", "Skriv en separat loggfil för varje körning av Zarni Installer"},
    {"usage_opt_email", "Skicka en rapport om resultatet till den här e-postadressen när Zarni Installer är klar"},
    {"usage_opt_verbose", "Visa fler tillval i hjälpen: 1 för fler tillval, 2 för alla tillval"},
    {"usage_opt_completion", "Skriv ut kommandots tillval för kompletteringen i skalet (JSON)"},
    {"usage_opt_override_os_name", "Namn på operativsystemet som ska användas i stället för det identifierade"},
    {"usage_opt_override_os_vendor", "Leverantör av operativsystemet som ska användas i stället för den identifierade"},
    {"usage_opt_override_os_version", "Version av operativsystemet som ska användas i stället för den identifierade"},
    {"usage_opt_override_os_arch", "Arkitektur som ska användas i stället för den identifierade"},
    {"usage_opt_override_env", "Miljö som ska användas i stället för den identifierade: 'dedicated' eller 'cq'"},
    {"usage_opt_list_presets", "Lista utgåvans installationsförinställningar"},
    {"usage_opt_list_components", "Lista utgåvans komponenter"},
    {"usage_opt_list_options", "Visa med --components även inställningarna för varje komponent"},
    {"usage_opt_dry_run",
     "Ändra ingenting; "
     "visa bara de paket som skulle installeras [I], uppgraderas [U] eller tas bort [R]"},
    {"usage_opt_install_preset",
     "Installera komponenterna i den här förinställningen (installationstypen), till exempel 'Recommended' eller 'Full'"},
    {"usage_opt_install_with", "Komponenter som ska installeras utöver förinställningen"},
    {"usage_opt_install_without", "Komponenter i förinställningen som inte ska installeras"},
    {"usage_opt_install_components", "Komponenter som ska installeras i stället för en förinställning"},
    {"usage_opt_install_options", "Komponentinställningar, var och en angiven som name=value"},
    {"usage_opt_update_panel_only",
     "Installera bara uppdateringarna av Zarni självt, inte av de andra tjänster som Zarni hanterar"},
    {"usage_opt_addremove_components", "Komponenter som ska läggas till eller tas bort"},
    {"usage_opt_stop_terminate",
     "Stoppa Zarni Installer även medan paket installeras (skicka SIGTERM i stället för SIGHUP)"},
    {"error_supp_need", "Du kan söka efter en lösning på Zarnis supportwebbplats https://support.zarni.example/"},
    {"os_win2003_not_supported",
     "Windows Server 2003 stöds inte längre av Zarni. "
     "Enligt Zarnis livscykelpolicy (https://www.zarni.example/legal/lifecycle-policy/) rekommenderar vi att du använder en nyare version av operativsystemet."},
    {"os_win2008_not_supported_product_installed",
     "Windows Server 2008 stöds inte längre av Zarni. "
     "Enligt Zarnis livscykelpolicy (https://www.zarni.example/legal/lifecycle-policy/) rekommenderar vi att du använder en nyare version av operativsystemet. "
     "Följ migreringsguiden (https://www.zarni.example/en/121368) för att flytta Zarni till en server med ett operativsystem som stöds."},
    {"os_win2008_not_supported_product_not_installed",
     "Windows Server 2008 stöds inte längre av Zarni. "
     "Enligt Zarnis livscykelpolicy (https://www.zarni.example/legal/lifecycle-policy/) rekommenderar vi att du använder en nyare version av operativsystemet."},
    {"os_win2008r2_not_supported_product_installed",
     "Windows Server 2008 R2 stöds inte längre av Zarni. "
     "Enligt Zarnis livscykelpolicy (https://www.zarni.example/legal/lifecycle-policy/) rekommenderar vi att du använder en nyare version av operativsystemet. "
     "Följ migreringsguiden (https://www.zarni.example/en/121368) för att flytta Zarni till en server med ett operativsystem som stöds."},
    {"os_win2008r2_not_supported_product_not_installed",
     "Windows Server 2008 R2 stöds inte längre av Zarni. "
     "Enligt Zarnis livscykelpolicy (https://www.zarni.example/legal/lifecycle-policy/) rekommenderar vi att du använder en nyare version av operativsystemet."},
    {"err_proxy_port", "Ogiltig proxyport: %s"},
    {"err_source_password_masked", "Källans lösenord är maskerat: skriv det igen för %s"},
    {"error_line", "Fel: %s"},
};

}  // namespace

// Adds the Swedish installer texts to the map the caller passes in. The caller owns the map and
// may have filled it already. How keys that are already present are treated is decided by
// loadMessageTable, not here.
void loadInstallerMessages_sv_SE(std::map<std::string, std::string>& catalogue)
{
    // The table is passed as a template argument rather than as a function argument. This lets
    // loadMessageTable see the array's element count at compile time. It also relies on the
    // array's static storage and constexpr initialization, so changing the table to a local or
    // non-constant object would stop this line compiling.
    loadMessageTable<kInstallerMessages_sv_SE>(catalogue);
}
