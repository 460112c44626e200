// Filipino texts of the installer messages: program name, help pages, wizard, progress and status texts.
#include "messages/MessageLoaders.h"

namespace {

// Compile-time table of key and Filipino text pairs; the anonymous namespace keeps it private to
// this file, so the loader below is its only way out. Adjacent string literals join into one
// value, which keeps long help pages readable without runtime concatenation. Two placeholder
// styles appear, printf-style %s and numbered %1% to %3%. Each value must keep the same
// placeholders, in kind and count, as the code that formats that key expects. Trailing spaces and
// newlines, as in "usage_cmd_install_tail" or "download_file", are part of the text because other
// output is appended right after them.
constexpr MessagePair kInstallerMessages_tl_PH[] = {
    {"Kitwright", "Zarni Installer"},
    {"usage_cmd_list_tail",
     "Mga halimbawa:\n"
     "Ilista ang mga available na produkto:\n"
     "list\n"
     "Ilista ang mga pinakabagong available na release ng Zarni na may mga default na tier:\n"
     "list %1%\n"
     "Ilista ang lahat ng available na release ng Zarni:\n"
     "list %1% all\n"
     "Ipakita ang pinakabagong available na preview release ng Zarni (may tier na 'testing'):\n"
     "list %1% testing\n"
     "Ilista ang mga component ng Zarni %2% (pinili ayon sa ID ng produkto at bersyon):\n"
     "list %1% %2%\n"
     "Ilista ang mga installation preset ng Zarni %2% (pinili ayon sa ID ng release):\n"
     "list %3% --presets\n"},
    {"usage_cmd_install_tail",
     "Mga halimbawa:\n"
     "I-install ang inirerekomendang set ng mga component ng pinakabagong pangkalahatang\n"
     "available na release ng Zarni:\n"
     "install\n"
     "I-install ang pinakabagong available na preview release ng Zarni:\n"
     "install testing\n"
     "I-install ang Zarni %2% (pinili ayon sa bersyon):\n"
     "install %1% %2%\n"
     "I-install ang buong set ng mga component ng Zarni nang walang suporta sa Java at\n"
     "walang Horde webmail (pinili ang release ayon sa ID):\n"
     "install %3% --preset Full --without java horde "},
    {"usage_cmd_upgrade_tail",
     "Mga halimbawa:\n"
     "Mag-upgrade sa Zarni %2% (pinili ayon sa ID ng produkto at bersyon):\n"
     "upgrade %1% %2%\n"
     "Mag-upgrade sa Zarni %2% (pinili ayon sa ID ng release):\n"
     "upgrade %3%\n"
     "Mag-upgrade sa pinakabagong available na stable na release ng Zarni:\n"
     "upgrade %1% stable\n"},
    {"usage_cmd_update_tail",
     "Mga halimbawa:\n"
     "I-install ang mga pinakabagong available na update para sa lahat ng naka-install na produkto:\n"
     "update\n"
     "I-update ang installation ng Zarni:\n"
     "update %1%\n"
     "I-install lamang ang mga update ng Zarni, huwag i-update ang iba pang serbisyong\n"
     "pinamamahalaan ng Zarni kung maaari (para lamang sa produktong '%1%'):\n"
     "update --panel-only\n"
     "I-install muli ang pinakabagong patch ng Zarni (binabalewala na ito ngayon):\n"
     "update zarni --repatch\n"},
    {"usage_selector",
     "Ang bawat SELECTOR ay isa sa mga sumusunod:\n"
     "ID ng produkto,     hal. '%1%'\n"
     "tier ng release,    hal. 'stable', o 'all' para walang filter ng tier\n"
     "bersyon ng release, hal. '%2%'\n"
     "ID ng release,      hal. '%3%'\n"
     "\n"
     "Gamitin ang command na 'list' para suriin kung aling mga selector ang wasto.\n"},
    {"usage_product",
     "Ang PRODUCT ay isang selector ng ID ng produkto, hal. '%1%'.\n"
     "Gamitin ang command na 'list' para suriin kung aling mga ID ng produkto ang wasto.\n"},
    {"download_file", "Dina-download ang file "},
    {"download_total_progress", "(%s sa %s) "},
    {"download_retry_progress", " (pagsubok %s sa %s)"},
    {"download_retry", "%s. Susubukang muli makalipas ang %s (na) segundo..."},
    {"progress_stage_init", "Sinimulan ang Zarni Installer"},
    {"progress_stage_prep", "Inihahanda ang system"},
    {"progress_stage_resolv", "Nire-resolve ang package"},
    {"progress_stage_download", "Dina-download ang mga package"},
    {"dpkg_register_new_arch", "Inirerehistro ang suporta sa architecture na %s"},
    {"examine_unpassed", "May natuklasang kahit isang mahalagang isyu ang pagsusuri ng mga component at produkto:"},
    {"examine_post_results", "Mga resulta ng pagsusuri ng mga component at produkto:"},
    {"examine_signal", "Itinigil ng signal na %s ang pagsusuri."},
    {"examine_time_limit", "Hindi natapos ang pagsusuri sa loob ng %s segundo at itinigil ito."},
    {"check_system_packages", "Sinusuri ang mga naka-install na package... "},
    {"read_system_packages", "Kinukuha ang impormasyon tungkol sa mga naka-install na package... "},
    {"status_not_locked", "Hindi tumatakbo ang Zarni Installer."},
    {"status_locked_by_another", "Na-lock ng ibang proseso ng pag-update ang operasyon ng pag-update."},
    {"status_daemon_launched", "Inilunsad ang daemon ng Zarni Installer."},
    {"status_busy", "Mayroon nang tumatakbong ibang Zarni Installer."},
    {"error_sys_stable", "Hindi na-install ang lahat ng package."},
    {"error_sys_unsure", "Babala! Hindi na-install ang lahat ng package.\nPakisuri kung gumagana ang mga serbisyo ng iyong system."},
    {"error_sys_broken", "Pansin! Maaaring hindi gumagana ang iyong software."},
    {"error_sys_unchanged", "Walang binago: walang package na na-install, na-upgrade, o tinanggal."},
    {"error_sys_still_unfinished", "Hindi pa rin tapos ang nakaraang pag-install. Kapag naayos na ang sanhi sa itaas, patakbuhin muli ang parehong command upang matapos ito."},
    {"error_sys_extensions_removed", "Tinanggal ang mga extension na ito bago ang pagkabigo: %s. Kapag naayos na ang sanhi sa itaas, patakbuhin muli ang parehong command upang matapos ang pagbabago."},
    {"error_sys_keys_left", "Pinagkakatiwalaan pa rin ng package tool ang mga signing key na in-import ng run na ito: tanggalin ang mga ito gamit ang '%s' maliban kung kailangan ng ibang produkto."},
    {"error_sys_key_gone", "Hindi na pinagkakatiwalaan ng package tool ang signing key na %s (key id %s) na pinagkakatiwalaan nito bago ang run na ito: tumanggi itong ibalik ito. Ibalik ito gamit ang '%s'."},
    {"error_sys_still_unfinished_dry_run", "Hindi pa rin tapos ang nakaraang pag-install, at walang natatapos ang isang dry run. Kapag naayos na ang sanhi sa itaas, patakbuhin ang '%s' upang matapos ito."},
    {"told_command_password", "Ibalik ang bawat password o value na ibinigay mo sa lugar ng %s bago ito patakbuhin."},
    {"error_dry_run_keys_changed", "Hindi naiwan ng dry run ang mga signing key ng package tool ayon sa nadatnan nito."},
    {"error_wizard_keys_changed", "Iniwan ang wizard bago nagsimula ang anumang pag-install, pero hindi nito naiwan ang mga signing key ng package tool ayon sa nadatnan nito."},
    {"warn_kept_key_untrusted", "Binura ng naunang pagtakbo ng installer ang signing key na may key id na %s at itinago ito sa %s; hindi ito pinagkakatiwalaan ngayon ng package tool. Ibalik ito gamit ang '%s', o alisin ang file na iyon kung hindi na kailangan ang key."},
    {"error_sys_dry_run", "Walang ini-install ang isang dry run: walang package na na-install, na-upgrade, o inalis."},
    {"warn_key_file_no_key", "Ang file na %s, na isinulat ng naunang pagtakbo ng installer para sa isang signing key, ay walang key na maaaring i-import ng package tool, at walang key na binago dahil dito. Tingnan ang laman nito gamit ang '%s', at alisin ito gamit ang '%s' kapag hindi na kailangan."},
    {"warn_imported_key_left", "Ang naunang pagtakbo ng installer ay nag-import ng signing key na may key id na %s para lamang tumingin at natapos bago nito binawi ang key; tumanggi ang package tool na alisin ito ngayon at pinagkakatiwalaan pa rin ito. Alisin ito gamit ang '%s'."},
    {"warn_installed_key_stays", "Ang isang naunang pagtakbo ng installer ay nag-import ng signing key na may key ID na %s para sa pag-install nito at natapos bago ito nakumpleto; ang mga package na inilagay nito ay sinusuri gamit ang key na iyon, kaya patuloy itong pinagkakatiwalaan ng package tool."},
    {"warn_installed_key_unused", "Ang isang naunang pagtakbo ng installer ay nag-import ng signing key na may key ID na %s para sa pag-install nito at natapos bago mailagay ang anumang package na pinirmahan ng key na iyon; pinagkakatiwalaan pa rin ito ng package tool. Maliban kung gumagana pa ang isang package tool ng pagtakbong iyon, alisin ito gamit ang '%s'."},
    {"warn_imported_key_imported_again", "Ang isang naunang pagtakbo ng installer ay nag-import ng signing key na may key ID na %s para lamang tumingin at natapos bago nito binawi ang key; muling na-import ang key mula noon, kaya patuloy itong pinagkakatiwalaan ng package tool at ang tala lamang ng pagtakbong iyon ang inalis."},
    {"warn_imported_key_taken_back", "Ang isang naunang pagtakbo ng installer ay nag-import ng signing key na may key ID na %s para lamang tumingin at natapos bago nito binawi ang key; binawi na ito ngayon, at hindi na ito pinagkakatiwalaan ng package tool."},
    {"keys_kept_packages_in_place", "Patuloy na pinagkakatiwalaan ng package tool ang signing key na may key ID na %s na in-import ng pagtakbong ito: ang mga package ng produkto na inilagay nito bago natapos ang pagtakbo ay sinusuri gamit ang key na iyon."},
    {"stop_extensions_removed", "Itinigil ang run matapos tanggalin ang mga extension na ito: %s. Patakbuhin muli ang parehong command upang matapos ang pagbabago."},
    {"err_deb_plan_too_long", "Hindi masimulan ang apt-get command na nag-i-install ng %s package ng plano (%s). Mag-install ng mas kaunting component sa isang takbo, o taasan ang stack limit (ulimit -s) ng shell na nagsisimula sa installer: maaaring magsimula ang isang programa sa ikaapat na bahagi nito, hanggang 6 MiB."},
    {"error_rep_none", ""},
    {"error_rep_again", "Pakisubukang i-install muli ang mga package mamaya."},
    {"error_supp_none", "Pakiayos ang isyung ito at subukang i-install muli ang mga package."},
    {"completing_unfinished_installation", "Hindi natapos ang nakaraang installation: tinatapos na ito ngayon, kasama ang mga POST action ng lahat ng component pagkatapos ng installation."},
    {"completing_cut_upgrade", "Hindi natapos ang naunang upgrade: kailangan pa rin ng mga naka-install na package ng produkto ang mga lumang bersyon na pinapalitan nito, kaya ina-upgrade din sila ng run na ito sa release: %s."},
    {"err_state_differs", "Hindi nailapat ang mga pagbabago ayon sa plano (package: nakaplanong bersyon → bersyong naka-install ngayon): %s."},
    {"removing_packages_tree", "Aalisin ang mga package na ito dahil hindi sila mapapanatili ng pag-install: %s."},
    {"replacing_packages", "Ang mga naka-install na package na ito ay pinapalitan ng mga package na pumapalit sa kanila: %s."},
    {"replacing_package", "Ang package na %s ay pinapalitan ng %s, gaya ng ginagawa ng package tool."},
    {"usage_opt_force_remove_tree", "Payagan ang pagbabago na alisin ang mga naka-install na package na hindi nito mapapanatili (mga package na nangangailangan ng mga bersyong pinapalitan nito); kung wala ito, tatanggihan ang ganitong pagbabago"},
    {"release_run_cut", "naputol o nabigo ang isang naunang pagpapatakbo bago ito natapos: patakbuhin muli ang parehong command upang makumpleto ito"},
    {"comps_not_installed_not_removed", "Hindi naka-install ang mga sumusunod na component, kaya hindi inaalis ang mga ito: %s."},
    {"pkgs_not_installed_not_removed", "Hindi naka-install ang mga sumusunod na package, kaya hindi inaalis ang mga ito: %s."},
    {"err_pkg_foreign_only", "Naka-install lang ang package na %s para sa mga arkitekturang iba sa sariling arkitektura ng system, kaya hindi sinasabi ng pangalan lamang kung aling package ang aalisin. Ibigay ito kasama ang arkitektura nito: %s."},
    {"components_allready_installed", "Naka-install na ang pinakabagong bersyon ng (mga) produkto at ang lahat ng napiling component. Hindi magpapatuloy ang installation."},
    {"releases_no_avail", "Hindi magpapatuloy ang installation dahil hindi sinusuportahan ang iyong\noperating system na \"%s\".\n\nTingnan ang release notes ng Zarni para sa kumpletong listahan\nng mga sinusuportahang operating system.\n"},
    {"insttypes_page_hdr1", "Piliin ang installation type para sa %s"},
    {"components_page_body2", "Piliin ang mga component ng %s na gusto mong i-install:"},
    {"components_page_num_selected", "Napili na ang %s sa %s (na) component"},
    {"options_page_body2", "Kailangang tukuyin ang mga parameter para sa %s (na) component.\n"},
    {"options_page_body5", "\nComponent na '%s': natukoy na ang lahat ng kinakailangang parameter.\n"},
    {"packages_page_body_install", "May %s (na) package na kailangan para gumana nang maayos ang produkto na\nhindi nahanap sa iyong system.\n"},
    {"packages_page_body_upgrade", "May %s (na) package na kailangang i-upgrade\npara ma-install ang produkto.\n"},
    {"packages_page_body_remove", "May %s (na) package na naka-install, pero aalisin.\n"},
    {"install_start", "Inilalapat ang mga pagbabago sa system"},
    {"install_ok", "Matagumpay na nailapat ang mga pagbabago."},
    {"err_send_mail", "Babala: Hindi maipadala sa email ang ulat ng installation."},
    {"err_read_prodsinfo", "Hindi mabasa ang impormasyon ng produkto mula sa file na "},
    {"warn_deprecated_option", "BABALA: Deprecated na ang command line option na '%s' at babalewalain ito."},
    {"warn_settings_not_used", "Babala: Walang napiling component na gumagamit ng (mga) setting na %s; hindi ginagamit ang (mga) value na ibinigay sa command line."},
    {"warn_dpkg_unfinished", "Naantala ang dpkg sa isang naunang pagtakbo; pinapatakbo ng installation ang 'dpkg --configure -a' bago ito magbago ng anuman."},
    {"err_chk_md5", "Hindi makalkula ang checksum para sa file na "},
    {"new_build_avail", "Babala: May bagong build ng produkto na available sa server."},
    {"added_comps_by_deps", "Ii-install ang mga sumusunod na component dahil kailangan ang mga ito ng mga component na pinili mo:"},
    {"removed_comps_by_deps", "Aalisin ang mga sumusunod na component dahil sumasalungat ang mga ito sa mga component na pinili mong i-install o nangangailangan ang mga ito ng mga component na pinili mong alisin:"},
    {"err_dep_from_pkg_unresolved", "%s: Walang nahanap na angkop na solusyon\npara sa dependency na \"%s\".\n"},
    {"err_pkg_downgrade", "Hindi ma-downgrade ang package na '%s' sa bersyon %s:\n  kasalukuyang naka-install ang bersyon %s."},
    {"err_pkg_clash", "Hindi maaaring i-install nang sabay ang mga package na \"%s\" at \"%s\""},
    {"err_pkg_fileconfl", "dahil sa salungatan sa file na \"%s\""},
    {"err_pkg_depconfl", "dahil sumasalungat ang \"%s\" sa \"%s\"."},
    {"pkg_select_reason", "Pinili ang package na \"%s\" dahil sa mga sumusunod na dependency:"},
    {"pkg_select_depend", "    \"%s\" mula sa \"%s\""},
    {"deps_report_head", "Maaaring maging sanhi ng pagpalya ng installation ang mga sumusunod:"},
    {"deps_long_report", "May iba pang problemang naranasan. Para sa mga detalye,\ntingnan ang log file: %s.\n"},
    {"user_canceled", "Inantala ng user"},
    {"goto_webinterface_url", "\nNakabukas na ang web interface.\n  Pakibisita ang %s sa iyong browser.\n\n"},
    {"upgrade_from_not_supported_versions", "Maaari mong i-upgrade ang %s sa %s o mas nauna lamang. Kung gusto mong mag-upgrade sa pinakabagong bersyon, tingnan ang sumusunod na artikulo: %s"},
    {"stop_already_stopped", "Hindi tumatakbo ang Zarni Installer."},
    {"stop_sent", "Hiniling na ihinto ang Zarni Installer."},
    {"download_completed", "na-download na"},
    {"download_done", "tapos na"},
    {"download_all_done", "Na-download ang lahat ng file."},
    {"download_ext_catalog_feed", "Dina-download ang feed ng Extensions Catalog..."},
    {"process_apt_get_update", "Ina-update ang APT package index..."},
    {"question_continue", "Gusto mo bang magpatuloy?"},
    {"question_show_settings",
     "Maaaring sanhi ito ng problema sa source ng installation, sa iyong koneksyon o sa mga setting ng installer.\n"
     "Magsasara ang installer dahil sa isang error na hindi na maaayos.\n"
     "Gusto mo bang makita ang kasalukuyang mga setting ng installer at kung paano baguhin ang mga ito?"},
    {"examine_presetup", "Sinusuri ang mga component at ang produkto bago ang installation"},
    {"examine_postsetup", "Sinusuri ang mga component at ang produkto pagkatapos ng installation"},
    {"examine_perform", "Sinusuri ang mga component at ang produkto..."},
    {"examine_skip_yesno",
     "Maaaring masira ang iyong data kung magpapatuloy sa installation o upgrade\n"
     "nang hindi inaayos ang mga nakitang isyu.\n"},
    {"wizard_current_settings", "Kasalukuyang mga setting:"},
    {"yesno_retry", "I-type ang Y para sa yes (oo) o N para sa no (hindi)"},
    {"message_press_enter", "(pindutin ang Enter upang magpatuloy)"},
    {"releases_reporter_no_updates", "Walang available na update."},
    {"releases_reporter_list_empty", "Walang produktong available na ma-install."},
    {"releases_page_hdr", "Mga produkto at bersyon"},
    {"releases_page_body", "Available ang mga sumusunod na bersyon ng produkto:"},
    {"releases_no_selected", "Walang napiling bersyon ng produkto."},
    {"releases_upgrade_request1", "Naka-install ang bersyon ng produkto na "},
    {"releases_upgrade_request2",
     " sa iyong system.\n"
     "Gusto mo ba itong i-upgrade?"},
    {"wizard_legend_header", "Mga available na aksyon:"},
    {"wizard_legend_f_forward", "(F) Ituloy"},
    {"wizard_legend_b_back", "(B) Bumalik"},
    {"wizard_legend_q_quit", "(Q) Kanselahin ang installation"},
    {"wizard_legend_s_advanced_settings", "(S) Ipakita ang mga advanced na setting"},
    {"wizard_legend_a_select_all", "(A) Piliin lahat"},
    {"wizard_legend_d_deselect_all", "(D) Alisin ang pagpili sa lahat"},
    {"wizard_legend_f_forward_specify_params", "(F) Ituloy at tukuyin ang mga parameter"},
    {"wizard_legend_f_forward_skip_params", "(F) Ituloy nang hindi binabago ang mga parameter"},
    {"wizard_legend_u_specify_undefined_params", "(U) Ituloy at tukuyin lamang ang mga hindi pa natutukoy na parameter"},
    {"wizard_legend_r_redefine_params_all", "(R) Tukuyin muli ang lahat ng parameter"},
    {"wizard_legend_r_redefine_params_one", "(R) Tukuyin muli ang mga parameter ng component na ito"},
    {"wizard_legend_s_show_packages", "(S) Ipakita ang listahan ng mga package"},
    {"wizard_prompt_action", "Pumili ng aksyon"},
    {"wizard_prompt_action_retry", "I-type ang isa sa mga character mula sa legend sa itaas"},
    {"wizard_prompt_action_or_number", "Pumili ng aksyon o numero"},
    {"wizard_prompt_action_or_number_retry", "I-type ang isang numero o ang character ng aksyon mula sa legend sa itaas"},
    {"wizard_prompt_number", "Pumili ng numero"},
    {"wizard_prompt_number_retry", "I-type ang isa sa mga numero mula sa listahan sa itaas"},
    {"hello_page_hdr", "Wizard sa Pag-install at Pag-upgrade ng Zarni"},
    {"hello_page_body",
     "Tinutulungan ka ng wizard na ito na i-install ang Zarni, i-upgrade ito sa mas bagong\n"
     "release, at magdagdag o mag-alis ng mga component nito.\n"
     "\n"
     "------ MAHALAGA ------\n"
     "\n"
     "* I-back up ang iyong data bago mo i-upgrade ang Zarni o alisin ang alinman sa\n"
     "  mga component nito.\n"
     "\n"
     "* Huwag antalain ang installation habang ini-install ang mga package.\n"
     "\n"
     "* Ipinamamahagi ang Zarni sa ilalim ng Zarni End User License Agreement. Basahin\n"
     "  ang mga tuntunin nito sa http://www.zarni.example/legal/terms/ bago ka\n"
     "  magpatuloy: sa pag-install ng Zarni, tinatanggap mo ang mga ito.\n"},
    {"source_product_source", " Mag-install ng mga produkto mula sa: "},
    {"source_target_dir", " I-save ang mga na-download na file sa: "},
    {"source_from_zarni", "ang update server ng Zarni"},
    {"source_from_network", "ang lokasyon sa network"},
    {"source_from_local", "ang lokal na directory"},
    {"proxy_no_proxy", " Huwag gumamit ng proxy"},
    {"proxy_no_auth", " Huwag gumamit ng authentication sa proxy"},
    {"proxy_proxy_host", " Gumamit ng HTTP proxy (host:port): "},
    {"proxy_auth", " Gumamit ng authentication sa proxy, user name: "},
    {"settings_download_retries", " Bilang ng muling pagsubok sa pumalyang pag-download: "},
    {"settings_page_hdr", "Mga advanced na setting"},
    {"settings_page_body",
     "Maaaring itakda ang mga setting na ito (lokasyon ng mga distribution package ng\n"
     "produkto, lalagyan ng mga na-download na file, mga setting ng proxy, mga setting\n"
     "ng pag-download) sa command line o sa configuration file.\n"
     "\n"
     " Command line               | Configuration file       | Buod\n"
     "----------------------------+--------------------------+--------------------------\n"
     " --source <URL or path>     | SOURCE=<URL or path>     | source ng installation\n"
     " --target <dir>             | TARGET=<dir>             | directory ng pag-download\n"
     " --proxy-host <host>        | PROXY_HOST=<host>        | host ng proxy\n"
     " --proxy-port <port>        | PROXY_PORT=<port>        | port ng proxy\n"
     " --proxy-user <user>        | PROXY_USER=<user>        | user name sa proxy\n"
     " --proxy-password <pass>    | PROXY_PASSWORD=<pass>    | password sa proxy\n"
     " --download-retry-count <N> | DOWNLOAD_RETRY_COUNT=<N> | muling pag-download\n"
     "\n"
     "Mas inuuna ang mga argument sa command line kaysa sa configuration file.\n"
     "Binabasa ng installer ang configuration file kapag nagsimula ito; isulat ang\n"
     "bawat setting sa sarili nitong linya, halimbawa PROXY_PORT=3128.\n"},
    {"settings_page_cfg", "Lokasyon ng configuration file ng installer: "},
    {"insttypes_page_hdr", "Mga installation type"},
    {"insttypes_page_body", "Ang installation type ay isang nakatakdang set ng mga component. Pumili ng isa sa mga ito:"},
    {"components_page_hdr", "Listahan ng mga pangunahing component"},
    {"components_page_hdr1", "Listahan ng mga pangunahing component para sa "},
    {"components_page_body1", "Ipakita ang mga component para sa produkto:"},
    {"components_page_body3", "Piliin ang mga component na gusto mong i-install:"},
    {"components_page_bottom_toggle_components", "Maglagay ng numero para i-toggle ang katumbas na component."},
    {"components_page_bottom_toggle_groups", "Maglagay ng numero para i-toggle ang katumbas na component o tingnan ang grupo (may markang <+>)."},
    {"components_toggle_also", "Para ma-toggle ang estado ng component na ito, kailangan mo ring"},
    {"components_install_also", "i-install o i-upgrade ang mga sumusunod na component: "},
    {"components_install_remove_them", "Gusto mo bang gawin ito?"},
    {"components_remove_also", "alisin ang mga sumusunod na component: "},
    {"components_unmark_also", "alisin ang pagpili sa mga sumusunod na component: "},
    {"components_atleast_one", "Para magpatuloy, dapat kang pumili ng kahit isang component."},
    {"components_deny_implicit_remove", "Para maalis ang component o grupo ng mga component na ito, kailangan mo munang alisin ang mga component na hindi maaaring alisin nang hindi tahasan: "},
    {"components_group_toggle_also", "Para ma-toggle ang estado ng mga component na ito, kailangan mo ring"},
    {"components_group_deny_conflict", "Hindi maaaring i-toggle ang estado ng mga component na ito dahil masisira ang mga dependency ng mga sumusunod na component: "},
    {"components_group_deny_conflict_suggestion", "Subukang i-toggle ang mga component nang isa-isa."},
    {"need_also_message", "Mangangailangan ang mga component na pinili mo ng pag-install ng mga package mula sa mga sumusunod na component: \n"},
    {"need_also_remove_message", "Mangangailangan ang mga component na pinili mo ng pag-alis ng mga package mula sa mga sumusunod na component: \n"},
    {"options_page_hdr", "Mga parameter ng component"},
    {"options_page_body1", " (na) component na napili para sa installation ang nangangailangang tukuyin mo ang ilang parameter.\n"},
    {"options_page_body3", "Kailangan mong tukuyin ngayon ang lahat ng kinakailangang parameter.\n"},
    {"options_page_body4", "Natukoy na ang mga parameter ng lahat ng component na ito.\n"},
    {"packages_page_hdr", "Mga pagbabago sa package"},
    {"packages_no_reqpackages", "Walang package na kailangang i-install, i-upgrade o alisin."},
    {"install_remove", "Inaalis ang mga package: "},
    {"install_again", "Paunawa: May inilabas na bagong build ng produkto habang ini-install ng Zarni Installer ang mga package.\nGusto mo ba itong i-install?"},
    {"install_install_package", "Ini-install ang mga package: "},
    {"checking_comps_status", "Tinutukoy ang mga naka-install na component ng produkto."},
    {"checking_deps", "Sinusuri ang mga dependency ng package..."},
    {"err_set_proxyvar", "Babala: Hindi maitakda ang environment variable ng proxy para sa package manager."},
    {"err_no_librpm", "Error: Hindi ma-load ang librpm, ang library na nagbabasa ng database ng mga RPM package."},
    {"err_no_pagers", "Babala: Hindi mahanap ang alinman sa mga utility na 'less' o 'more'."},
    {"installling_pkgs", "Ini-install ang mga package"},
    {"installing_pkglist", "Ini-install ang mga sumusunod na package:"},
    {"warn_apt_cdrom_in_source",
     "Babala: May CD/DVD na source sa listahan ng iyong mga APT source. Maaaring huminto\n"
     "ang Zarni Installer at maghintay ng disc. Kung hindi available ang disc, alisin\n"
     "ang mga linyang cdrom sa /etc/apt/sources.list at sa mga file sa\n"
     "/etc/apt/sources.list.d/, at patakbuhin muli ang installation."},
    {"retype_password", "I-type muli ang password: "},
    {"webinterface_exit_by_timeout", " Isinara ang Zarni Installer dahil sa matagal na kawalan ng aktibidad."},
    {"ask_customer_feedback",
     "Gusto mo bang tumulong na mapahusay ang Zarni sa pagpapadala ng mga ulat ng error\n"
     "sa mga developer ng Zarni kapag may nangyaring problema?"},
    {"press_enter_to_exit", "Pindutin ang ENTER para lumabas ..."},
    {"comps_no_options", "Walang setting ang alinman sa mga nakalistang component."},
    {"options_select_all_IPs", "Piliin ang lahat ng IP address"},
    {"searching_need_pkgs", "Hinahanap ang mga kinakailangang package..."},
    {"confirm_uninstallation", "Talaga bang gusto mong alisin ang %s at ang lahat ng component nito?"},
    {"confirm_uninstallation_title", "Pag-alis ng %s"},
    {"cancel_uninstallation", "Kanselahin ang pag-alis"},
    {"error_supp_maybe",
     "Pakiayos ang isyung ito at subukang i-install muli ang mga package.\n"
     "Maaari kang maghanap ng solusyon sa support site ng Zarni sa https://support.zarni.example/"},
    {"usage_header",
     "Paggamit: installer [OPTIONS]\n"
     "\n"
     "Nag-i-install, nag-a-upgrade at nag-aalis ang Zarni Installer ng mga produkto ng\n"
     "Zarni at ng mga component ng mga ito. Kapag pinatakbo nang walang opsyon,\n"
     "sinisimulan nito ang interactive na wizard sa console.\n"
     "\n"},
    {"usage_download",
     " Mga opsyon sa pag-download:\n"
     "--source <URL o absolute path>\n"
     "Kunin ang mga produkto mula sa ibinigay na update server o mirror, o mula sa\n"
     "isang lokal na directory.\n"
     "Mga halimbawang value:\n"
     "  http://updates.zarni.example/\n"
     "  http://mirror.zarni.example/zarni/\n"
     "  /root/kestavine/mirror/\n"
     "\n"
     "--target <dir> I-save ang mga na-download na file sa ibinigay na directory.\n"
     "Halimbawang value:\n"
     "  /root/kestavine\n"
     "\n"
     "--download-retry-count <number>\n"
     "Ilang beses susubukang muli ang pumalyang pag-download (default: 3).\n"
     "\n"},
    {"usage_proxy",
     " Mga opsyon ng proxy:\n"
     "--proxy-host <host/> Host name o IP address ng proxy server.\n"
     "\n"
     "--proxy-port <port/> Port ng proxy server (default: 3128).\n"
     "\n"
     "--proxy-user <user/> User name para sa authentication sa proxy.\n"
     "\n"
     "--proxy-password <password/>\n"
     "Password para sa authentication sa proxy.\n"
     "\n"},
    {"usage_selectors",
     " Mga opsyon sa pagpili ng produkto at release:\n"
     "--select-product-id <product id>\n"
     "Piliin ang produktong tinutukoy ng mga opsyong kasunod nito. Piliin ang\n"
     "release ng produkto gamit ang isa sa mga opsyong ito:\n"
     "  --select-release-id, --select-release-latest,\n"
     "  --select-release-current\n"
     "\n"
     "--select-release-id <release id>\n"
     "Piliin ang release na may ibinigay na ID.\n"
     "\n"
     "--select-release-latest\n"
     "Piliin ang pinakabagong available na release ng produkto.\n"
     "\n"
     "--select-release-current\n"
     "Piliin ang naka-install na release ng produkto.\n"
     "\n"
     "--tier <tiers> Ialok lamang ang mga release ng mga ibinigay na tier, isang\n"
     "listahang pinaghihiwalay ng kuwit gaya ng stable,testing. Ang default ay\n"
     "\"stable,release,current\".\n"
     "\n"
     "--all-versions Huwag i-filter ang mga release ayon sa tier. Sa opsyong ito,\n"
     "iniaalok ng installer ang mga release ng bawat tier, kasama ang mga preview\n"
     "release.\n"
     "\n"},
    {"usage_install",
     " Mga opsyon sa installation:\n"
     "--installation-type <type name>\n"
     "I-install ang mga component ng ibinigay na installation type (halimbawa,\n"
     "'Recommended' o 'Full') ng napiling release ng produkto.\n"
     "Mga halimbawa:\n"
     "1) ang mga inirerekomendang component ng pinakabagong Zarni:\n"
     "  --select-product-id zarni --select-release-latest \\\n"
     "  --installation-type Recommended\n"
     "2) ang lahat ng component ng release ZARNI_12_5_30 ng Zarni:\n"
     "  --select-product-id zarni \\\n"
     "  --select-release-id ZARNI_12_5_30 \\\n"
     "  --installation-type Full\n"
     "\n"
     "--install-component <component id>\n"
     "I-install ang ibinigay na component ng napiling release ng produkto. Ulitin ang\n"
     "opsyon para mag-install ng ilang component.\n"
     "Mga halimbawa:\n"
     "1) idagdag ang Horde webmail sa naka-install na Zarni:\n"
     "  --select-product-id zarni --select-release-current \\\n"
     "  --install-component horde\n"
     "2) i-install ang Zarni 12.5.30 kasama ang panel at Postfix:\n"
     "  --select-product-id zarni \\\n"
     "  --select-release-id ZARNI_12_5_30 \\\n"
     "  --install-component panel --install-component postfix\n"
     "\n"
     "--set-option <setting_name>=<setting_value>\n"
     "Magtakda ng setting ng component ng produktong pinangalanan ng naunang\n"
     "opsyong --select-product-id. Ulitin ang opsyon para magtakda ng ilang setting.\n"
     "\n"},
    {"usage_remove",
     " Mga opsyon sa pag-alis:\n"
     "--remove-component <component id>\n"
     "Alisin ang ibinigay na component ng napiling produkto. Ulitin ang opsyon para\n"
     "mag-alis ng ilang component.\n"
     "Mga halimbawa:\n"
     "1) alisin ang Horde webmail sa Zarni:\n"
     "  --select-product-id zarni --remove-component horde\n"
     "2) mag-alis ng dalawang component nang sabay:\n"
     "  --select-product-id zarni \\\n"
     "  --remove-component horde \\\n"
     "  --remove-component postfix\n"
     "\n"
     "--remove-everything Alisin ang lahat ng component ng napiling produkto, ibig\n"
     "sabihin, alisin ang produkto mismo.\n"
     "Halimbawa (alisin ang Zarni):\n"
     "  --select-product-id zarni --remove-everything\n"
     "\n"
     "--interactive-uninstall\n"
     "Kasama ng --remove-everything, maghintay ng Enter bago lumabas ang\n"
     "Zarni Installer.\n"
     "\n"},
    {"usage_upgrade",
     " Mga opsyon sa pag-upgrade:\n"
     "--upgrade-installed-components\n"
     "I-upgrade ang mga naka-install na component ng napiling produkto sa napiling\n"
     "release.\n"
     "Mga halimbawa:\n"
     "1) i-install ang mga pinakabagong update ng naka-install na Zarni:\n"
     "  --select-product-id zarni --select-release-current \\\n"
     "  --upgrade-installed-components\n"
     "2) i-upgrade ang Zarni sa release ZARNI_12_5_30:\n"
     "  --select-product-id zarni \\\n"
     "  --select-release-id ZARNI_12_5_30 \\\n"
     "  --upgrade-installed-components\n"
     "\n"
     "--include-components-from-class <class>\n"
     "I-upgrade lamang ang mga naka-install na component ng napiling produkto na\n"
     "kabilang sa ibinigay na class, halimbawa aspect=panel. Ulitin ang opsyon para\n"
     "magbigay ng ilang class.\n"
     "\n"
     "--reinstall-patch Ginamit para i-install muli ang pinakabagong patch ng mga\n"
     "napiling produkto habang nag-a-update; binabalewala na ito ngayon nang may\n"
     "babala.\n"
     "Halimbawa:\n"
     "  --select-product-id zarni --select-release-current \\\n"
     "  --upgrade-installed-components --reinstall-patch\n"
     "\n"},
    {"usage_no_warn",
     " Mga opsyon sa pagsusuri ng component:\n"
     "--skip-components-check\n"
     "Huwag patakbuhin ang mga pagsusuri ng mga component at ng produkto bago at\n"
     "pagkatapos ng installation. Pinapatakbo ng Zarni Installer ang mga pagsusuring\n"
     "ito para mahanap ang mga problemang maaaring sumira sa iyong data, kaya\n"
     "laktawan lamang ang mga ito kapag sigurado kang ligtas ang installation.\n"
     "\n"},
    {"usage_list",
     " Mga opsyon sa paglilista ng mga produkto, release at component:\n"
     "--show-releases Ilista ang mga available na release ng napiling produkto (ang\n"
     "Zarni kapag walang napiling produkto), kasama ang mga ID ng release at mga\n"
     "tier ng mga ito. Inililista lamang ng Zarni Installer ang mga release ng mga\n"
     "tier na \"stable\", \"release\" at \"current\" maliban kung gagamitin mo ang\n"
     "opsyong --all-versions o magbibigay ka ng ibang tier gamit ang --tier.\n"
     "\n"
     "--show-all-releases Ilista ang lahat ng available na produkto at ang mga\n"
     "release ng mga ito.\n"
     "\n"
     "--show-os-list Ilista ang mga operating system kung saan binuo ang napiling\n"
     "release.\n"
     "\n"
     "--show-installation-types\n"
     "Ilista ang mga installation type ng napiling release.\n"
     "\n"
     "--show-components Ilista ang mga component ng napiling release at kung\n"
     "naka-install ang bawat isa, maaaring i-upgrade o napapanahon. Gamitin ang mga\n"
     "ID ng component na ipinapakita nito sa --install-component at\n"
     "sa --remove-component.\n"
     "\n"
     "--show-options Kasama ng --show-components, ipakita rin ang mga setting ng\n"
     "bawat component.\n"
     "\n"
     "--show-packages Kasama ng mga opsyon sa installation, pag-upgrade o pag-alis,\n"
     "ipakita lamang ang mga package na ii-install [I], ia-upgrade [U] o aalisin [R],\n"
     "nang walang binabago.\n"
     "\n"},
    {"usage_automation",
     " Mga opsyon sa automation:\n"
     "--enable-xml-output I-print ang mga sagot at mga mensahe ng status sa XML\n"
     "format, para sa mga script at iba pang programa. Tatakbo sa background ang\n"
     "installation.\n"
     "\n"
     "--query-status Ipakita kung tumatakbo ang Zarni Installer at, kung oo, ang\n"
     "stage at step ng gawain nito. Ang status ng sagot ay isa sa:\n"
     "  query_ok   - hindi tumatakbo ang Zarni Installer\n"
     "  query_busy - tumatakbo ang Zarni Installer\n"
     "\n"
     "--check-updates Suriin kung may available na update para sa napiling produkto\n"
     "(ang Zarni kapag walang napiling produkto).\n"
     "Halimbawa:\n"
     "  --select-product-id zarni --check-updates\n"
     "\n"
     "--no-daemon Kasama ng --enable-xml-output, mag-install sa foreground at\n"
     "maghintay hanggang matapos ang installation.\n"
     "\n"},
    {"usage_web",
     " Mga opsyon ng web interface:\n"
     "--web-interface Patakbuhin ang installation wizard sa isang web browser sa\n"
     "halip na sa console. Inihahain ang wizard sa port 8447.\n"
     "\n"
     "--ssl-cert <file.pem/>\n"
     "File na may certificate at private key para sa HTTPS. Bilang default, gumagawa\n"
     "ng self-signed na certificate.\n"
     "\n"
     "--without-ssl Ihain ang web interface sa plain HTTP.\n"
     "\n"},
    {"usage_override",
     " Mga opsyong pumapalit sa natukoy na operating system:\n"
     "    --override-os-name <arg/>\n"
     "                         Gamitin ang ibinigay na pangalan ng operating system sa\n"
     "                         halip na ang natukoy.\n"
     "\n"
     "    --override-os-vendor <arg/>\n"
     "                         Gamitin ang ibinigay na vendor ng operating system sa\n"
     "                         halip na ang natukoy.\n"
     "\n"
     "    --override-os-version <arg/>\n"
     "                         Gamitin ang ibinigay na bersyon ng operating system sa\n"
     "                         halip na ang natukoy.\n"
     "\n"
     "    --override-os-arch <arg/>\n"
     "                         Gamitin ang ibinigay na architecture sa halip na ang\n"
     "                         natukoy.\n"
     "\n"
     "    --override-environment <arg/>\n"
     "                         Gamitin ang ibinigay na environment sa halip na ang\n"
     "                         natukoy: 'dedicated' o 'cq'.\n"
     "\n"},
    {"usage_console",
     " Mga opsyon ng interactive na console interface:\n"
     "    --no-clear           Huwag i-clear ang screen kapag lumilipat sa pagitan ng\n"
     "                         mga pahina ng wizard.\n"
     "\n"},
    {"usage_feedback",
     " Mga opsyon sa feedback:\n"
     "--enable-feedback Payagan ang Zarni Installer na magpadala ng ulat ng error sa\n"
     "mga developer ng Zarni kapag may nangyaring problema.\n"
     "\n"
     "--disable-feedback Huwag magpadala ng mga ulat ng error. Tatandaan ng\n"
     "Zarni Installer ang pagpiling ito para sa mga susunod na pagtakbo.\n"
     "\n"},
    {"usage_logging",
     " Mga opsyon sa pag-log at abiso:\n"
     "--notify-email <email/>\n"
     "Kapag natapos ang Zarni Installer, magpadala ng ulat tungkol sa resulta sa\n"
     "ibinigay na email address.\n"
     "\n"
     "--truncate-log Burahin ang laman ng log file ng Zarni Installer sa simula.\n"
     "\n"
     "--separate-logs Magsulat ng hiwalay na log file para sa bawat pagtakbo ng\n"
     "Zarni Installer.\n"
     "\n"
     "--debug Magsulat ng impormasyon sa pag-debug sa log file.\n"
     "\n"},
    {"usage_help",
     " Mga opsyon sa tulong at bersyon ng Zarni Installer:\n"
     "--version Ipakita ang bersyon ng Zarni Installer.\n"
     "\n"
     "--usage,\n"
     "--help Ipakita ang pangkalahatang-ideya ng interface na batay sa command.\n"
     "\n"
     "--help-options Ipakita ang tulong na ito tungkol sa interface na batay sa opsyon.\n"
     "\n"},
    {"usage_obsolete",
     " Mga luma nang opsyon:\n"
     "--disable-zarni-sys-updates\n"
     "Ginamit para i-off ang mga update ng operating system na kasama ng Zarni.\n"
     "Tinatanggap pa rin ito pero hindi na nito binabago kung ano ang ini-install.\n"
     "\n"
     "--install-everything\n"
     "I-install ang lahat ng component ng napiling release ng produkto. Gamitin na\n"
     "lamang ang --installation-type 'Full'.\n"
     "\n"
     "--branch <tiers> Katulad ng --tier.\n"
     "\n"
     "--skip-branch-filter\n"
     "Katulad ng --all-versions.\n"
     "\n"
     "--mirror-os <id> Ginamit para i-mirror ang mga bersyon ng produkto para sa\n"
     "ibang operating system, isang operating system sa bawat paggamit ng opsyon.\n"
     "Para sa tool sa pag-set up ng mirror, tingnan ang artikulo sa knowledge base:\n"
     "https://support.zarni.example/kb/mirroring-tool\n"
     "\n"},
    {"usage_deprecated",
     " Mga deprecated na opsyon (tinatanggap, pero binabalewala nang may babala):\n"
     "--source-type Ginamit para itakda ang uri ng source ng installation. Nakikilala\n"
     "na ngayon ang uri mula sa value ng --source.\n"
     "\n"
     "--add-source Ginamit para magdagdag ng karagdagang source ng package.\n"
     "\n"
     "--show-additional-source-types\n"
     "Ginamit para ilista ang mga uri ng karagdagang source ng package.\n"
     "\n"
     "--show-additional-sources\n"
     "Ginamit para ilista ang mga karagdagang source ng package.\n"
     "\n"
     "--install-system-only\n"
     "Ginamit para i-install lamang ang mga system package ng Zarni Tenebrin.\n"
     "\n"
     "--allow-kernel-install\n"
     "Ginamit para payagan ang pag-install ng mga kernel package.\n"
     "\n"
     "--disable-major-updates\n"
     "Ginamit para pigilan ang mga upgrade sa bagong major release. Piliin na lamang\n"
     "ang release na ii-install gamit ang --select-release-id o ang\n"
     "opsyong --select-release-current.\n"
     "\n"
     "--upgrade-system-packages\n"
     "Ginamit para i-upgrade din ang mga package ng operating system.\n"
     "\n"
     "--skip-patch Ginamit para laktawan ang pag-install ng mga patch. Binabalewala\n"
     "rin ito ng interface na batay sa command.\n"
     "\n"
     "--no-space-check Ginamit para laktawan ang pagsusuri ng libreng espasyo sa disk.\n"
     "\n"},
    {"usage_end", "Tingnan ang 'installer help' para sa impormasyon tungkol sa interface na batay sa command.\n"},
    {"usage_commands",
     "Paggamit: installer COMMAND [OPTIONS]\n"
     "\n"
     "Mga command:\n"
     "    list      Ilista ang mga available na produkto, release, preset at component\n"
     "    list-all  Ilista ang lahat ng available na produkto at ang mga release nito\n"
     "    install   Mag-install ng release ng produkto\n"
     "    update    I-install ang mga pinakabagong update ng mga naka-install na produkto\n"
     "    add       Magdagdag ng mga component sa isang naka-install na produkto\n"
     "    remove    Mag-alis ng mga component sa isang naka-install na produkto\n"
     "    upgrade   I-upgrade ang isang naka-install na produkto sa ibang release\n"
     "    stop      Ihinto ang tumatakbong Zarni Installer\n"
     "    version   Ipakita ang bersyon ng Zarni Installer\n"
     "    help      Ipakita ang tulong tungkol sa isang command\n"
     "\n"
     "Tingnan ang 'installer help COMMAND' para sa tulong tungkol sa isang partikular na command.\n"
     "Tingnan ang 'installer --help-options' para sa tulong tungkol sa interface na batay sa opsyon.\n"},
    {"usage_cmd_prefix", "Paggamit: installer "},
    {"usage_cmd_version", "Ipakita ang bersyon ng Zarni Installer."},
    {"usage_cmd_help",
     "Kung walang COMMAND, ilista ang mga command. Kung may COMMAND, ipakita ang tulong\n"
     "para sa command na iyon; idagdag ang --verbose (-v) para makita ang higit pa sa\n"
     "mga opsyon nito."},
    {"usage_cmd_list_all", "Ilista ang lahat ng available na produkto at ang mga release ng mga ito."},
    {"usage_cmd_list",
     "Ilista ang mga available na produkto at release. Para sa isang eksaktong release\n"
     "(isang ID ng release, o isang ID ng produkto at bersyon), ilista ang mga\n"
     "installation preset nito (--presets), ang mga component nito (--components,\n"
     "kasama ang mga setting ng mga ito kapag idinagdag ang --options) o ang\n"
     "configuration ng package manager ng system para dito (--sources)."},
    {"usage_cmd_install",
     "Mag-install ng release ng produkto. Kung walang selector, ini-install ang\n"
     "pinakabagong available na release ng Zarni. Piliin ang mga component gamit ang\n"
     "isang preset (--preset, na binabago ng --with at --without) o pangalanan ang\n"
     "mga ito gamit ang --components."},
    {"usage_cmd_upgrade",
     "I-upgrade ang isang naka-install na produkto sa ibang release. Pangalanan ang\n"
     "release ayon sa ID ng release nito, ayon sa ID ng produkto at bersyon, o ayon\n"
     "sa ID ng produkto at tier (kinukuha ang pinakabagong release ng tier na iyon).\n"
     "Kung walang eksaktong release, inililista ang mga available na release."},
    {"usage_cmd_update",
     "I-install ang mga pinakabagong update ng lahat ng naka-install na produkto, o ng\n"
     "PRODUCT lamang, nang hindi ina-upgrade ang mga ito sa ibang release."},
    {"usage_cmd_add", "Magdagdag ng mga component sa isang naka-install na produkto."},
    {"usage_cmd_remove", "Mag-alis ng mga component sa isang naka-install na produkto."},
    {"usage_cmd_add_remove_tail", "Maaaring hindi isama ang PRODUCT kapag iisang produkto lamang ang naka-install.\n"},
    {"usage_cmd_stop",
     "Ihinto ang tumatakbong Zarni Installer. Humihinto ito sa susunod na ligtas na\n"
     "punto; kasama ang --terminate, humihinto ito kahit habang ini-install ang mga\n"
     "package."},
    {"usage_components",
     "Ang COMPONENTS ay listahan ng mga ID ng component. Paghiwalayin ang mga ito\n"
     "gamit ang mga puwang o kuwit, o ulitin ang opsyon:\n"
     "  --components panel horde\n"
     "  --components panel,horde\n"
     "  --components panel --components horde\n"},
    {"usage_verbose",
     "Idagdag ang '--verbose' (o '-v') para makita ang higit pang opsyon, '--verbose=2' para makita ang lahat ng opsyon."},
    {"usage_hdr_command_opts", "Mga opsyon ng command"},
    {"usage_hdr_general_opts", "Mga pangkalahatang opsyon"},
    {"usage_hdr_download_opts", "Mga opsyon sa pag-download"},
    {"usage_hdr_proxy_opts", "Mga opsyon ng proxy"},
    {"usage_hdr_skip_opts", "Mga opsyong lumalaktaw ng mga hakbang"},
    {"usage_hdr_env_opts", "Mga opsyong pumapalit sa operating system"},
    {"usage_opt_source",
     "Source ng installation: URL ng update server o ng isang mirror, o absolute path ng isang lokal na directory"},
    {"usage_opt_target", "Directory para sa mga na-download na file"},
    {"usage_opt_tries", "Bilang ng muling pagsubok sa pumalyang pag-download (default: 3)"},
    {"usage_opt_ext", "URL ng Extensions Catalog na gagamitin sa halip na ang pinangalanan ng produkto"},
    {"usage_opt_proxy_host", "Host name o IP address ng proxy server"},
    {"usage_opt_proxy_port", "Port ng proxy server (default: 3128)"},
    {"usage_opt_proxy_user", "User name para sa authentication sa proxy"},
    {"usage_opt_proxy_pass", "Password para sa authentication sa proxy"},
    {"usage_opt_skip_examine",
     "Huwag patakbuhin ang mga pagsusuri ng mga component at produkto bago at pagkatapos ng installation"},
    {"usage_opt_skip_gpg", "Huwag i-verify ang mga GPG signature ng mga package"},
    {"usage_opt_skip_cleanup", "Panatilihin ang configuration ng package repository kapag lumabas ang installer"},
    {"usage_opt_no_self_upgrade", "Huwag palitan ang Zarni Installer ng mas bago o mas lumang bersyon nito"},
    {"usage_opt_help", "Ipakita ang tulong para sa command"},
    {"usage_opt_xml", "I-print ang mga sagot at mga mensahe ng status sa XML format"},
    {"usage_opt_debug", "Magsulat ng impormasyon sa pag-debug sa log file"},
    {"usage_opt_truncate_log", "Burahin ang laman ng log file ng Zarni Installer sa simula"},
    {"usage_opt_separate_log", "Magsulat ng hiwalay na log file para sa bawat pagtakbo ng Zarni Installer"},
    {"usage_opt_email",
     "Kapag natapos ang Zarni Installer, magpadala ng ulat tungkol sa resulta sa email address na ito"},
    {"usage_opt_verbose",
     "Magpakita ng higit pang opsyon sa tulong: 1 para sa higit pang opsyon, 2 para sa lahat ng opsyon"},
    {"usage_opt_completion", "I-print ang mga opsyon ng command para sa shell completion (JSON)"},
    {"usage_opt_override_os_name", "Pangalan ng operating system na gagamitin sa halip na ang natukoy"},
    {"usage_opt_override_os_vendor", "Vendor ng operating system na gagamitin sa halip na ang natukoy"},
    {"usage_opt_override_os_version", "Bersyon ng operating system na gagamitin sa halip na ang natukoy"},
    {"usage_opt_override_os_arch", "Architecture na gagamitin sa halip na ang natukoy"},
    {"usage_opt_override_env", "Environment na gagamitin sa halip na ang natukoy: 'dedicated' o 'cq'"},
    {"usage_opt_list_presets", "Ilista ang mga installation preset ng release"},
    {"usage_opt_list_components", "Ilista ang mga component ng release"},
    {"usage_opt_list_options", "Kasama ng --components, ipakita rin ang mga setting ng bawat component"},
    {"usage_opt_dry_run",
     "Walang babaguhin; ipakita lamang ang mga package na ii-install [I], ia-upgrade [U] o aalisin [R]"},
    {"usage_opt_install_preset",
     "I-install ang mga component ng preset na ito (installation type), halimbawa 'Recommended' o 'Full'"},
    {"usage_opt_install_with", "Mga component na ii-install bukod pa sa preset"},
    {"usage_opt_install_without", "Mga component ng preset na hindi ii-install"},
    {"usage_opt_install_components", "Mga component na ii-install, sa halip na isang preset"},
    {"usage_opt_install_options", "Mga setting ng component, bawat isa ay ibinibigay bilang name=value"},
    {"usage_opt_update_panel_only",
     "I-install lamang ang mga update ng Zarni mismo, hindi ng iba pang serbisyong pinamamahalaan ng Zarni"},
    {"usage_opt_addremove_components", "Mga component na idaragdag o aalisin"},
    {"usage_opt_stop_terminate",
     "Ihinto ang Zarni Installer kahit habang ini-install ang mga package (ipadala ang SIGTERM sa halip na SIGHUP)"},
    {"error_supp_need", "Maaari kang maghanap ng solusyon sa support site ng Zarni sa https://support.zarni.example/"},
    {"os_win2003_not_supported",
     "Hindi na sinusuportahan ng Zarni ang Windows Server 2003. "
     "Alinsunod sa lifecycle policy ng Zarni (https://www.zarni.example/legal/lifecycle-policy/), inirerekomenda naming gumamit ka ng mas bagong bersyon ng operating system."},
    {"os_win2008_not_supported_product_installed",
     "Hindi na sinusuportahan ng Zarni ang Windows Server 2008. "
     "Alinsunod sa lifecycle policy ng Zarni (https://www.zarni.example/legal/lifecycle-policy/), inirerekomenda naming gumamit ka ng mas bagong bersyon ng operating system. "
     "Para ilipat ang Zarni sa isang server na may sinusuportahang operating system, sundin ang gabay sa migration (https://www.zarni.example/en/121368)."},
    {"os_win2008_not_supported_product_not_installed",
     "Hindi na sinusuportahan ng Zarni ang Windows Server 2008. "
     "Alinsunod sa lifecycle policy ng Zarni (https://www.zarni.example/legal/lifecycle-policy/), inirerekomenda naming gumamit ka ng mas bagong bersyon ng operating system."},
    {"os_win2008r2_not_supported_product_installed",
     "Hindi na sinusuportahan ng Zarni ang Windows Server 2008 R2. "
     "Alinsunod sa lifecycle policy ng Zarni (https://www.zarni.example/legal/lifecycle-policy/), inirerekomenda naming gumamit ka ng mas bagong bersyon ng operating system. "
     "Para ilipat ang Zarni sa isang server na may sinusuportahang operating system, sundin ang gabay sa migration (https://www.zarni.example/en/121368)."},
    {"os_win2008r2_not_supported_product_not_installed",
     "Hindi na sinusuportahan ng Zarni ang Windows Server 2008 R2. "
     "Alinsunod sa lifecycle policy ng Zarni (https://www.zarni.example/legal/lifecycle-policy/), inirerekomenda naming gumamit ka ng mas bagong bersyon ng operating system."},
    {"err_proxy_port", "Hindi wastong port ng proxy: %s"},
    {"err_source_password_masked", "Naka-mask ang password ng pinagmumulan: i-type itong muli para sa %s"},
    {"error_line", "Error: %s"},
};

}  // namespace

// Fills the caller's catalogue with this file's installer texts, keyed by the identifiers in the
// table above. The map is taken by non-const reference, so the caller owns it and decides when it
// is created and which other tables are loaded into it, before or after this one. The function
// itself keeps no state and can be called once per catalogue being built. Adding a message means
// adding a pair to the table; this body does not change.
void loadInstallerMessages_tl_PH(std::map<std::string, std::string>& catalogue)
{
    // The table is passed as a template argument rather than a function argument. This only
    // compiles because the array is constexpr and has static storage duration. Moving it into a
    // function or dropping constexpr would break the build. Through this reference the array's
    // full type, including its element count, is known at compile time, so no separate length is
    // passed and entries can be added or removed freely.
    loadMessageTable<kInstallerMessages_tl_PH>(catalogue);
}
