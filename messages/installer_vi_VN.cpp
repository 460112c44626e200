// Vietnamese texts of the installer messages: program name, help pages, wizard, progress and status texts.
#include "messages/MessageLoaders.h"

namespace {

// Vietnamese message table: the first string of each pair is the lookup key and the second is the
// text shown. Keys stay untranslated; only the second string is translated. Two placeholder styles
// are used: numbered %1%, %2%, %3% in the command-usage texts, and plain %s elsewhere. Any edit
// must keep the same placeholders, and for %s the same count and order, because the order decides
// which argument lands where. Multi-line texts are built from adjacent string literals joined at
// compile time, so lines break only where an explicit \n appears. Leading and trailing spaces and
// newlines are part of the text and change the spacing of the output.
constexpr MessagePair kInstallerMessages_vi_VN[] = {
    {"Kitwright", "Bộ cài Zarni"},
    {"usage_cmd_list_tail",
     "Ví dụ:\n"
     "Liệt kê các sản phẩm có sẵn:\n"
     "list\n"
     "Liệt kê các bản phát hành Zarni mới nhất có sẵn với các cấp mặc định:\n"
     "list %1%\n"
     "Liệt kê tất cả các bản phát hành Zarni có sẵn:\n"
     "list %1% all\n"
     "Hiển thị bản phát hành xem trước mới nhất có sẵn của Zarni (với cấp 'testing'):\n"
     "list %1% testing\n"
     "Liệt kê các thành phần trong Zarni %2% (chọn theo ID sản phẩm và phiên bản):\n"
     "list %1% %2%\n"
     "Liệt kê các thiết lập sẵn để cài đặt trong Zarni %2% (chọn theo ID bản phát hành):\n"
     "list %3% --presets\n"},
    {"usage_cmd_install_tail",
     "Ví dụ:\n"
     "Cài đặt bộ thành phần được khuyến nghị của bản phát hành Zarni mới nhất đã phát\n"
     "hành chính thức:\n"
     "install\n"
     "Cài đặt bản phát hành xem trước mới nhất có sẵn của Zarni:\n"
     "install testing\n"
     "Cài đặt Zarni %2% (chọn theo phiên bản):\n"
     "install %1% %2%\n"
     "Cài đặt toàn bộ các thành phần Zarni, không có hỗ trợ Java và webmail Horde\n"
     "(bản phát hành được chọn theo ID):\n"
     "install %3% --preset Full --without java horde\n"},
    {"usage_cmd_upgrade_tail",
     "Ví dụ:\n"
     "Nâng cấp lên Zarni %2% (chọn theo ID sản phẩm và phiên bản):\n"
     "upgrade %1% %2%\n"
     "Nâng cấp lên Zarni %2% (chọn theo ID bản phát hành):\n"
     "upgrade %3%\n"
     "Nâng cấp lên bản phát hành Zarni ổn định mới nhất có sẵn:\n"
     "upgrade %1% stable\n"},
    {"usage_cmd_update_tail",
     "Ví dụ:\n"
     "Cài đặt các bản cập nhật mới nhất có sẵn cho tất cả các sản phẩm đã cài đặt:\n"
     "update\n"
     "Cập nhật bản cài đặt Zarni, kèm theo bản vá mới nhất:\n"
     "update %1%\n"
     "Cập nhật Zarni theo ID sản phẩm và cài đặt lại bản vá mới nhất của nó\n"
     "(--repatch giờ bị bỏ qua kèm cảnh báo):\n"
     "update zarni --repatch\n"
     "Chỉ cài đặt các bản cập nhật của Zarni, không cập nhật các dịch vụ khác do Zarni\n"
     "quản lý nếu có thể (chỉ áp dụng cho sản phẩm '%1%'):\n"
     "update --panel-only\n"},
    {"usage_selector",
     "Mỗi BỘ CHỌN là một trong những mục sau:\n"
     "ID sản phẩm,        ví dụ '%1%'\n"
     "cấp bản phát hành,  ví dụ 'stable' hoặc 'all' để không lọc theo cấp; phiên bản phát hành, ví dụ '%2%'; ID bản phát hành, ví dụ '%3%'\n"
     "\n"
     "Dùng lệnh 'list' để kiểm tra những bộ chọn nào hợp lệ.\n"},
    {"usage_product",
     "SẢN PHẨM là một bộ chọn ID sản phẩm, ví dụ '%1%'.\n"
     "Dùng lệnh 'list' để kiểm tra những ID sản phẩm nào hợp lệ. "},
    {"download_file", "Đang tải về tập tin "},
    {"download_total_progress", "(%s trên %s) "},
    {"download_retry_progress", " (thử lại lần %s trên %s)"},
    {"download_retry", "%s. Sẽ thử sau %s giây..."},
    {"progress_stage_init", "Bộ cài Zarni đã được khởi động"},
    {"progress_stage_prep", "Đang chuẩn bị hệ thống"},
    {"progress_stage_resolv", "Đang giải quyết gói"},
    {"progress_stage_download", "Đang tải về các gói"},
    {"dpkg_register_new_arch", "Đang đăng ký hỗ trợ kiến trúc %s"},
    {"examine_unpassed", "Việc kiểm tra thành phần và sản phẩm đã phát hiện ít nhất một vấn đề quan trọng:"},
    {"examine_post_results", "Kết quả kiểm tra thành phần và sản phẩm:"},
    {"examine_signal", "Việc kiểm tra đã bị kết thúc bởi tín hiệu %s."},
    {"examine_time_limit", "Việc kiểm tra không kết thúc trong vòng %s giây và đã bị dừng."},
    {"check_system_packages", "Đang kiểm tra các gói đã cài đặt... "},
    {"read_system_packages", "Đang lấy thông tin về các gói đã cài đặt... "},
    {"status_not_locked", "Bộ cài Zarni không chạy."},
    {"status_locked_by_another", "Thao tác cập nhật đã bị một tiến trình cập nhật khác khóa."},
    {"status_daemon_launched", "Tiến trình nền của Bộ cài Zarni đã được khởi chạy."},
    {"status_busy", "Một thể hiện khác của Bộ cài Zarni đang chạy."},
    {"error_sys_stable", "Không phải tất cả các gói đều đã được cài đặt."},
    {"error_sys_unsure", "Cảnh báo! Không phải tất cả các gói đều đã được cài đặt.\nVui lòng kiểm tra xem các dịch vụ hệ thống của bạn có hoạt động không."},
    {"error_sys_broken", "Chú ý! Phần mềm của bạn có thể không hoạt động."},
    {"error_sys_unchanged", "Không có gì bị thay đổi: không có gói nào được cài đặt, nâng cấp hay gỡ bỏ."},
    {"error_sys_still_unfinished", "Lần cài đặt trước vẫn chưa hoàn tất. Sau khi khắc phục nguyên nhân nêu trên, hãy chạy lại cùng lệnh đó để hoàn tất."},
    {"error_sys_extensions_removed", "Các tiện ích mở rộng này đã bị gỡ bỏ trước khi xảy ra lỗi: %s. Sau khi khắc phục nguyên nhân nêu trên, hãy chạy lại cùng lệnh đó để hoàn tất thay đổi."},
    {"error_sys_keys_left", "Công cụ gói vẫn tin cậy các khóa ký mà lần chạy này đã nhập: hãy gỡ chúng bằng '%s' trừ khi sản phẩm khác cần đến."},
    {"error_sys_key_gone", "Công cụ gói không còn tin cậy khóa ký %s (mã khóa %s) mà nó đã tin cậy trước lần chạy này: nó đã từ chối lấy lại khóa. Hãy khôi phục bằng '%s'."},
    {"error_sys_still_unfinished_dry_run", "Lần cài đặt trước vẫn chưa hoàn tất, và một lần chạy thử không hoàn tất điều gì. Sau khi khắc phục nguyên nhân nêu trên, hãy chạy '%s' để hoàn tất."},
    {"told_command_password", "Hãy đặt lại từng mật khẩu hoặc giá trị bạn đã cung cấp vào chỗ %s trước khi chạy."},
    {"error_dry_run_keys_changed", "Lần chạy thử không thể để các khóa ký của công cụ gói như khi tìm thấy."},
    {"error_wizard_keys_changed", "Trình hướng dẫn đã đóng trước khi bất kỳ cài đặt nào bắt đầu, nhưng không thể để các khóa ký của công cụ gói như khi tìm thấy."},
    {"warn_kept_key_untrusted", "Một lần chạy trước của trình cài đặt đã xóa khóa ký có mã khóa %s và lưu nó trong %s; công cụ gói hiện không tin cậy khóa này. Khôi phục nó bằng '%s', hoặc xóa tệp đó nếu không còn cần khóa."},
    {"error_sys_dry_run", "Chạy thử không cài đặt gì: không có gói nào được cài đặt, nâng cấp hoặc gỡ bỏ."},
    {"warn_key_file_no_key", "Tệp %s, do một lần chạy trước của trình cài đặt ghi cho một khóa ký, không chứa khóa nào mà công cụ gói có thể nhập, và không có khóa nào bị thay đổi vì nó. Xem nội dung bằng '%s' và xóa nó bằng '%s' khi không còn cần."},
    {"warn_imported_key_left", "Một lần chạy trước của trình cài đặt đã nhập khóa ký có mã khóa %s chỉ để xem và đã kết thúc trước khi gỡ lại khóa; công cụ gói đã từ chối gỡ nó lần này và vẫn tin cậy nó. Gỡ nó bằng '%s'."},
    {"warn_installed_key_stays", "Một lần chạy trước của trình cài đặt đã nhập khóa ký có ID khóa %s cho việc cài đặt của nó và kết thúc trước khi hoàn tất; các gói nó đã cài được kiểm tra bằng khóa đó, nên công cụ gói vẫn tiếp tục tin cậy khóa này."},
    {"warn_installed_key_unused", "Một lần chạy trước của trình cài đặt đã nhập khóa ký có ID khóa %s cho việc cài đặt của nó và kết thúc trước khi bất kỳ gói nào được ký bằng khóa đó được cài; công cụ gói vẫn tin cậy khóa này. Trừ khi một công cụ gói của lần chạy đó vẫn đang làm việc, hãy gỡ nó bằng '%s'."},
    {"warn_imported_key_imported_again", "Một lần chạy trước của trình cài đặt đã nhập khóa ký có ID khóa %s chỉ để xem và kết thúc trước khi thu hồi khóa; từ đó khóa đã được nhập lại, nên công cụ gói vẫn tiếp tục tin cậy khóa này và chỉ bản ghi của lần chạy đó bị xóa."},
    {"warn_imported_key_taken_back", "Một lần chạy trước của trình cài đặt đã nhập khóa ký có ID khóa %s chỉ để xem và kết thúc trước khi thu hồi khóa; khóa đã được thu hồi ngay bây giờ, và công cụ gói không còn tin cậy khóa này."},
    {"keys_kept_packages_in_place", "Công cụ gói vẫn tiếp tục tin cậy khóa ký có ID khóa %s mà lần chạy này đã nhập: các gói của sản phẩm mà nó đã cài trước khi lần chạy kết thúc được kiểm tra bằng khóa đó."},
    {"stop_extensions_removed", "Lần chạy đã bị dừng sau khi gỡ các phần mở rộng này: %s. Hãy chạy lại cùng lệnh đó để hoàn tất thay đổi."},
    {"err_deb_plan_too_long", "Không thể khởi chạy lệnh apt-get cài đặt %s gói của kế hoạch (%s). Hãy cài ít thành phần hơn trong một lần chạy, hoặc tăng giới hạn ngăn xếp (ulimit -s) của shell khởi chạy trình cài đặt: một chương trình có thể khởi động với một phần tư giới hạn đó, tối đa 6 MiB."},
    {"error_rep_none", ""},
    {"error_rep_again", "Vui lòng thử cài đặt lại các gói sau."},
    {"error_supp_none", "Vui lòng giải quyết vấn đề này rồi thử cài đặt lại các gói."},
    {"completing_unfinished_installation", "Quá trình cài đặt trước đó chưa hoàn tất: đang hoàn tất ngay bây giờ, cùng với các thao tác POST của tất cả các thành phần sau khi cài đặt."},
    {"completing_cut_upgrade", "Một lần nâng cấp trước chưa hoàn tất: các gói đã cài đặt này của sản phẩm vẫn yêu cầu các phiên bản cũ mà lần nâng cấp đó đang thay thế, vì vậy lần chạy này cũng nâng cấp chúng lên bản phát hành: %s."},
    {"err_state_differs", "Các thay đổi không được áp dụng theo kế hoạch (gói: phiên bản theo kế hoạch → phiên bản hiện đã cài): %s."},
    {"removing_packages_tree", "Các gói này bị gỡ bỏ vì quá trình cài đặt không thể giữ lại chúng: %s."},
    {"replacing_packages", "Các gói đã cài đặt này được thay thế bằng các gói thay thế chúng: %s."},
    {"replacing_package", "Gói %s được thay thế bằng %s, như công cụ quản lý gói vẫn làm."},
    {"usage_opt_force_remove_tree", "Cho phép thay đổi gỡ bỏ các gói đã cài mà nó không thể giữ lại (các gói yêu cầu phiên bản mà nó thay thế); nếu không có tùy chọn này, thay đổi như vậy sẽ bị từ chối"},
    {"release_run_cut", "một lần chạy trước đã bị ngắt hoặc thất bại trước khi hoàn tất: hãy chạy lại cùng lệnh đó để hoàn tất"},
    {"comps_not_installed_not_removed", "(Các) thành phần sau chưa được cài đặt nên không bị gỡ bỏ: %s."},
    {"pkgs_not_installed_not_removed", "(Các) gói sau chưa được cài đặt nên không bị gỡ bỏ: %s."},
    {"err_pkg_foreign_only", "Gói %s chỉ được cài cho các kiến trúc khác với kiến trúc của hệ thống, nên chỉ tên gói không cho biết gói nào cần gỡ. Hãy ghi rõ gói kèm kiến trúc: %s."},
    {"components_allready_installed", "Bạn đã cài đặt phiên bản mới nhất của (các) sản phẩm và tất cả các thành phần đã chọn. Quá trình cài đặt sẽ không tiếp tục."},
    {"releases_no_avail", "Quá trình cài đặt sẽ không tiếp tục vì hệ điều hành của bạn\n\"%s\" không được hỗ trợ.\n\nXem ghi chú phát hành của Zarni để biết danh mục đầy đủ\ncác hệ điều hành được hỗ trợ.\n"},
    {"insttypes_page_hdr1", "Chọn kiểu cài đặt cho %s"},
    {"components_page_body2", "Vui lòng chọn các thành phần của %s mà bạn muốn cài đặt:"},
    {"components_page_num_selected", "%s của %s thành phần được lựa chọn"},
    {"options_page_body2", "Cần chỉ định tham số cho %s thành phần.\n"},
    {"options_page_body5", " Thành phần '%s': tất cả các tham số cần thiết đã được xác định. \n"},
    {"packages_page_body_install", "Có %s gói cần thiết để sản phẩm hoạt động đúng nhưng\nkhông tìm thấy trong hệ thống của bạn.\n"},
    {"packages_page_body_upgrade", "Có %s gói cần được nâng cấp\nđể cài đặt sản phẩm.\n"},
    {"packages_page_body_remove", "Các gói %s đã được cài đặt, nhưng sẽ bị xóa. "},
    {"install_start", "Đang áp dụng các thay đổi cho hệ thống"},
    {"install_ok", "Áp dụng các thay đổi thành công."},
    {"err_send_mail", "Cảnh báo: Không thể gửi báo cáo cài đặt qua email."},
    {"err_read_prodsinfo", "Không thể đọc thông tin sản phẩm từ tập tin "},
    {"warn_deprecated_option", "CẢNH BÁO: Tùy chọn dòng lệnh '%s' đã bị loại bỏ và sẽ bị bỏ qua."},
    {"warn_settings_not_used", "Cảnh báo: Không có thành phần nào được chọn sử dụng (các) thiết lập %s; (các) giá trị được cung cấp trên dòng lệnh không được sử dụng."},
    {"warn_dpkg_unfinished", "dpkg đã bị gián đoạn trong một lần chạy trước; quá trình cài đặt sẽ chạy 'dpkg --configure -a' trước khi thay đổi bất cứ điều gì."},
    {"err_chk_md5", "Không thể tính tổng kiểm cho tập tin "},
    {"new_build_avail", "Cảnh báo: Có bản dựng sản phẩm mới trên máy chủ."},
    {"added_comps_by_deps", "Các thành phần sau sẽ được cài đặt vì các thành phần bạn đã chọn cần chúng:"},
    {"removed_comps_by_deps", "Các thành phần sau sẽ bị gỡ bỏ vì chúng xung đột với các thành phần bạn đã chọn để cài đặt hoặc cần các thành phần bạn đã chọn để gỡ bỏ:"},
    {"err_dep_from_pkg_unresolved", "%s: Không tìm thấy giải pháp phù hợp\ncho phụ thuộc \"%s\".\n"},
    {"err_pkg_downgrade", "Không thể hạ cấp gói '%s' xuống phiên bản %s:\n  phiên bản %s hiện đang được cài đặt."},
    {"err_pkg_clash", "Không thể cài đặt cùng lúc các gói \"%s\" và \"%s\""},
    {"err_pkg_fileconfl", "do xung đột với tập tin \"%s\""},
    {"err_pkg_depconfl", "vì \"%s\" xung đột với \"%s\"."},
    {"pkg_select_reason", "Gói \"%s\" đã được chọn vì các phụ thuộc sau:"},
    {"pkg_select_depend", "    \"%s\" từ \"%s\""},
    {"deps_report_head", "Những điều sau có thể gây ra lỗi cài đặt:"},
    {"deps_long_report", "Cũng đã gặp phải các vấn đề khác. Để biết chi tiết,\nhãy xem tập tin nhật ký: %s.\n"},
    {"user_canceled", "Bị người dùng ngắt"},
    {"goto_webinterface_url", "\nGiao diện web đã được khởi động.\n  Vui lòng truy cập %s trong trình duyệt của bạn.\n\n"},
    {"upgrade_from_not_supported_versions", "Bạn chỉ có thể nâng cấp %s lên %s hoặc phiên bản cũ hơn. Nếu bạn muốn nâng cấp lên phiên bản mới nhất, hãy xem bài viết sau: %s"},
    {"stop_already_stopped", "Bộ cài Zarni không chạy."},
    {"stop_sent", "Đã yêu cầu tắt Bộ cài Zarni."},
    {"download_completed", "đã được tải về"},
    {"download_done", "xong"},
    {"download_all_done", "Đã tải về tất cả các tập tin."},
    {"download_ext_catalog_feed", "Đang tải về nguồn cấp dữ liệu Extensions Catalog..."},
    {"process_apt_get_update", "Đang cập nhật chỉ mục gói APT..."},
    {"question_continue", "Bạn có muốn tiếp tục?"},
    {"question_show_settings",
     "Điều này có thể do sự cố với nguồn cài đặt, kết nối của bạn hoặc các thiết lập của bộ cài.\n"
     "Bộ cài sẽ thoát do một lỗi không thể khắc phục.\n"
     "Bạn có muốn xem các thiết lập hiện tại của bộ cài và cách thay đổi chúng không?"},
    {"examine_presetup", "Đang kiểm tra các thành phần và sản phẩm trước khi cài đặt"},
    {"examine_postsetup", "Đang kiểm tra các thành phần và sản phẩm sau khi cài đặt"},
    {"examine_perform", "Đang kiểm tra các thành phần và sản phẩm..."},
    {"examine_skip_yesno",
     "Tiếp tục cài đặt hoặc nâng cấp mà không giải quyết các vấn đề\n"
     "đã tìm thấy có thể làm hỏng dữ liệu của bạn.\n"},
    {"wizard_current_settings", "Thiết lập hiện tại:"},
    {"yesno_retry", "Nhập Y cho có hoặc N cho không"},
    {"message_press_enter", "(nhấn Enter để tiếp tục)"},
    {"releases_reporter_no_updates", "Không có bản cập nhật nào."},
    {"releases_reporter_list_empty", "Không có sản phẩm nào để cài đặt."},
    {"releases_page_hdr", "Sản phẩm và phiên bản"},
    {"releases_page_body", "Các phiên bản sản phẩm sau đây có sẵn:"},
    {"releases_no_selected", "Chưa chọn phiên bản sản phẩm nào."},
    {"releases_upgrade_request1", "Phiên bản sản phẩm "},
    {"releases_upgrade_request2",
     " đã được cài đặt.\n"
     "Bạn có muốn nâng cấp nó không?"},
    {"wizard_legend_header", "Các thao tác có sẵn:"},
    {"wizard_legend_f_forward", "(F) Đi tiếp"},
    {"wizard_legend_b_back", "(B) Quay lại"},
    {"wizard_legend_q_quit", "(Q) Hủy cài đặt"},
    {"wizard_legend_s_advanced_settings", "(S) Hiển thị thiết lập nâng cao"},
    {"wizard_legend_a_select_all", "(A) Chọn tất cả"},
    {"wizard_legend_d_deselect_all", "(D) Bỏ chọn tất cả"},
    {"wizard_legend_f_forward_specify_params", "(F) Đi tiếp và chỉ định tham số"},
    {"wizard_legend_f_forward_skip_params", "(F) Đi tiếp mà không thay đổi tham số"},
    {"wizard_legend_u_specify_undefined_params", "(U) Đi tiếp và chỉ chỉ định các tham số chưa được xác định"},
    {"wizard_legend_r_redefine_params_all", "(R) Xác định lại tất cả các tham số"},
    {"wizard_legend_r_redefine_params_one", "(R) Xác định lại các tham số của thành phần này"},
    {"wizard_legend_s_show_packages", "(S) Hiển thị danh mục các gói"},
    {"wizard_prompt_action", "Chọn một thao tác"},
    {"wizard_prompt_action_retry", "Nhập một trong các ký tự từ chú giải ở trên"},
    {"wizard_prompt_action_or_number", "Chọn một thao tác hoặc một số"},
    {"wizard_prompt_action_or_number_retry", "Nhập một số hoặc ký tự của thao tác từ chú giải ở trên"},
    {"wizard_prompt_number", "Chọn một số"},
    {"wizard_prompt_number_retry", "Nhập một trong các số từ danh mục ở trên"},
    {"hello_page_hdr", "Trình hướng dẫn cài đặt và nâng cấp Zarni"},
    {"hello_page_body",
     "Trình hướng dẫn này giúp bạn cài đặt Zarni, nâng cấp Zarni lên bản phát hành\n"
     "mới hơn, và thêm hoặc gỡ bỏ các thành phần của nó.\n"
     "\n"
     "------ QUAN TRỌNG ------\n"
     "\n"
     "* Hãy sao lưu dữ liệu trước khi nâng cấp Zarni hoặc gỡ bỏ bất kỳ thành phần nào\n"
     "  của nó.\n"
     "\n"
     "* Không ngắt quá trình cài đặt trong khi các gói đang được cài đặt.\n"
     "\n"
     "* Zarni được phân phối theo Thỏa thuận cấp phép người dùng cuối của Zarni. Hãy\n"
     "  đọc các điều khoản tại http://www.zarni.example/legal/terms/ trước khi tiếp\n"
     "  tục: khi cài đặt Zarni, bạn chấp nhận các điều khoản đó.\n"},
    {"source_product_source", " Cài đặt sản phẩm từ: "},
    {"source_target_dir", " Lưu các tập tin đã tải về vào: "},
    {"source_from_zarni", "máy chủ cập nhật Zarni"},
    {"source_from_network", "vị trí mạng"},
    {"source_from_local", "thư mục cục bộ"},
    {"proxy_no_proxy", " Không dùng proxy"},
    {"proxy_no_auth", " Không dùng xác thực proxy"},
    {"proxy_proxy_host", " Dùng proxy HTTP (máy chủ:cổng): "},
    {"proxy_auth", " Dùng xác thực proxy, tên người dùng: "},
    {"settings_download_retries", " Số lần thử lại khi tải về thất bại: "},
    {"settings_page_hdr", "Thiết lập nâng cao"},
    {"settings_page_body",
     "Các thiết lập này (vị trí các gói phân phối sản phẩm, nơi lưu tập tin đã tải\n"
     "về, thiết lập proxy, thiết lập tải về) có thể được đặt trên dòng lệnh hoặc trong\n"
     "tập tin cấu hình.\n"
     "\n"
     " Dòng lệnh                     | Tập tin cấu hình            | Tóm tắt\n"
     "-------------------------------+-----------------------------+----------------------\n"
     " --source <URL hoặc đường dẫn> | SOURCE=<URL hoặc đường dẫn> | nguồn cài đặt\n"
     " --target <dir>                | TARGET=<dir>                | thư mục tải về\n"
     " --proxy-host <host>           | PROXY_HOST=<host>           | máy chủ proxy\n"
     " --proxy-port <port>           | PROXY_PORT=<cổng>           | cổng proxy\n"
     " --proxy-user <user>           | PROXY_USER=<người dùng>     | tên người dùng proxy\n"
     " --proxy-password <mật khẩu>   | PROXY_PASSWORD=<mật khẩu>   | mật khẩu proxy\n"
     " --download-retry-count <N>    | DOWNLOAD_RETRY_COUNT=<N>    | số lần thử tải lại\n"
     "\n"
     "Các đối số trên dòng lệnh được ưu tiên hơn tập tin cấu hình. Bộ cài đọc tập\n"
     "tin cấu hình khi khởi động; hãy viết mỗi thiết lập trên một dòng riêng, ví dụ\n"
     "PROXY_PORT=3128.\n"},
    {"settings_page_cfg", "Vị trí tập tin cấu hình của bộ cài: "},
    {"insttypes_page_hdr", "Kiểu cài đặt"},
    {"insttypes_page_body", "Kiểu cài đặt là một bộ thành phần được xác định trước. Hãy chọn một trong số đó:"},
    {"components_page_hdr", "Danh mục thành phần chính"},
    {"components_page_hdr1", "Danh mục thành phần chính cho "},
    {"components_page_body1", "Hiển thị các thành phần cho sản phẩm:"},
    {"components_page_body3", "Chọn các thành phần mà bạn muốn cài đặt:"},
    {"components_page_bottom_toggle_components", "Nhập một số để bật/tắt thành phần tương ứng."},
    {"components_page_bottom_toggle_groups", "Nhập một số để bật/tắt thành phần tương ứng hoặc xem nhóm (được đánh dấu bằng <+>)."},
    {"components_toggle_also", "Để bật/tắt trạng thái của thành phần này, bạn cũng cần"},
    {"components_install_also", "cài đặt hoặc nâng cấp các thành phần sau: "},
    {"components_install_remove_them", "Bạn có muốn thực hiện việc này không?"},
    {"components_remove_also", "gỡ bỏ các thành phần sau: "},
    {"components_unmark_also", "bỏ chọn các thành phần sau: "},
    {"components_atleast_one", "Để tiếp tục, bạn phải chọn ít nhất một thành phần."},
    {"components_deny_implicit_remove", "Để gỡ bỏ thành phần hoặc nhóm thành phần này, trước tiên bạn cần gỡ bỏ các thành phần không thể gỡ bỏ ngầm định: "},
    {"components_group_toggle_also", "Để bật/tắt trạng thái của các thành phần này, bạn cũng cần"},
    {"components_group_deny_conflict", "Không thể bật/tắt trạng thái của các thành phần này vì việc đó sẽ phá vỡ phụ thuộc của các thành phần sau: "},
    {"components_group_deny_conflict_suggestion", "Hãy thử bật/tắt từng thành phần một."},
    {"need_also_message", "Các thành phần bạn đã chọn sẽ yêu cầu cài đặt các gói từ các thành phần sau: \n"},
    {"need_also_remove_message", "Các thành phần bạn đã chọn sẽ yêu cầu gỡ bỏ các gói từ các thành phần sau: \n"},
    {"options_page_hdr", "Tham số thành phần"},
    {"options_page_body1", " thành phần được chọn để cài đặt yêu cầu bạn chỉ định một số tham số.\n"},
    {"options_page_body3", "Bạn cần chỉ định tất cả các tham số bắt buộc ngay bây giờ.\n"},
    {"options_page_body4", "Tham số của tất cả các thành phần này đã được xác định.\n"},
    {"packages_page_hdr", "Thay đổi gói"},
    {"packages_no_reqpackages", "Không có gói nào cần cài đặt, nâng cấp hoặc gỡ bỏ."},
    {"install_remove", "Đang gỡ bỏ các gói: "},
    {"install_again", "Thông báo: Một bản dựng sản phẩm mới đã được phát hành trong khi Bộ cài Zarni đang cài đặt các gói.\nBạn có muốn cài đặt nó không?"},
    {"install_install_package", "Đang cài đặt các gói: "},
    {"checking_comps_status", "Đang phát hiện các thành phần sản phẩm đã cài đặt."},
    {"checking_deps", "Đang kiểm tra phụ thuộc gói..."},
    {"err_set_proxyvar", "Cảnh báo: Không thể đặt biến môi trường proxy cho trình quản lý gói."},
    {"err_no_librpm", "Lỗi: Không thể nạp librpm, thư viện đọc cơ sở dữ liệu gói RPM."},
    {"err_no_pagers", "Cảnh báo: Không tìm thấy tiện ích 'less' hay 'more'."},
    {"installling_pkgs", "Đang cài đặt các gói"},
    {"installing_pkglist", "Đang cài đặt các gói sau:"},
    {"warn_apt_cdrom_in_source",
     "Cảnh báo: Danh mục nguồn APT của bạn có chứa một nguồn CD/DVD. Bộ cài Zarni\n"
     "có thể dừng lại và chờ đĩa. Nếu không có đĩa, hãy xóa các dòng cdrom khỏi\n"
     "/etc/apt/sources.list và các tập tin trong /etc/apt/sources.list.d/, rồi chạy\n"
     "lại quá trình cài đặt."},
    {"retype_password", "Nhập lại mật khẩu: "},
    {"webinterface_exit_by_timeout", " Bộ cài Zarni đã bị đóng do không hoạt động trong thời gian dài."},
    {"ask_customer_feedback",
     "Bạn có muốn giúp cải thiện Zarni bằng cách gửi báo cáo lỗi cho các nhà phát triển\n"
     "Zarni khi xảy ra sự cố không?"},
    {"press_enter_to_exit", "Nhấn ENTER để thoát ..."},
    {"comps_no_options", "Không thành phần nào trong danh mục có thiết lập."},
    {"options_select_all_IPs", "Chọn tất cả các địa chỉ IP"},
    {"searching_need_pkgs", "Đang tìm các gói cần thiết..."},
    {"confirm_uninstallation", "Bạn có thực sự muốn gỡ bỏ %s và tất cả các thành phần của nó không?"},
    {"confirm_uninstallation_title", "Gỡ bỏ %s"},
    {"cancel_uninstallation", "Hủy gỡ bỏ"},
    {"error_supp_maybe",
     "Vui lòng giải quyết vấn đề này rồi thử cài đặt lại các gói.\n"
     "Bạn có thể tìm giải pháp trên trang hỗ trợ của Zarni tại https://support.zarni.example/"},
    {"usage_header",
     "Cách dùng: installer [TÙY CHỌN]\n"
     "\n"
     "Zarni Installer cài đặt, nâng cấp và gỡ bỏ các sản phẩm Zarni và các thành phần\n"
     "của chúng. Khi chạy không có tùy chọn, nó khởi động trình hướng dẫn tương tác\n"
     "trong bảng điều khiển.\n"
     "\n"},
    {"usage_download",
     " Các tùy chọn tải về:\n"
     "--source <URL hoặc đường dẫn tuyệt đối>\n"
     "Lấy sản phẩm từ máy chủ cập nhật hoặc máy chủ bản sao đã cho, hoặc từ một thư\n"
     "mục cục bộ.\n"
     "Giá trị mẫu:\n"
     "  http://updates.zarni.example/\n"
     "  http://mirror.zarni.example/zarni/\n"
     "  /root/kestavine/mirror/\n"
     "\n"
     "--target <dir> Lưu các tập tin đã tải về vào thư mục đã cho.\n"
     "Giá trị mẫu:\n"
     "  /root/kestavine\n"
     "\n"
     "--download-retry-count <số>\n"
     "Số lần thử lại một lần tải về thất bại (mặc định: 3).\n"
     "\n"},
    {"usage_proxy",
     " Các tùy chọn proxy:\n"
     "    --proxy-host <host/> Tên máy chủ hoặc địa chỉ IP của máy chủ proxy.\n"
     "\n"
     "    --proxy-port <port/> Cổng của máy chủ proxy (mặc định: 3128).\n"
     "\n"
     "    --proxy-user <user/> Tên người dùng để xác thực proxy.\n"
     "\n"
     "    --proxy-password <password/>\n"
     "                         Mật khẩu để xác thực proxy.\n"
     "\n"},
    {"usage_selectors",
     " Các tùy chọn chọn sản phẩm và bản phát hành:\n"
     "--select-product-id <product id>\n"
     "Chọn sản phẩm mà các tùy chọn phía sau nó đề cập đến. Chọn bản phát hành của\n"
     "sản phẩm bằng một trong các tùy chọn sau:\n"
     "  --select-release-id, --select-release-latest,\n"
     "  --select-release-current\n"
     "\n"
     "--select-release-id <release id>\n"
     "Chọn bản phát hành có ID đã cho.\n"
     "\n"
     "--select-release-latest\n"
     "Chọn bản phát hành mới nhất có sẵn của sản phẩm.\n"
     "\n"
     "--select-release-current\n"
     "Chọn bản phát hành đã cài đặt của sản phẩm.\n"
     "\n"
     "--tier <tiers> Chỉ cung cấp các bản phát hành thuộc các cấp đã cho, là một danh\n"
     "sách phân tách bằng dấu phẩy như stable,testing. Mặc định là\n"
     "\"stable,release,current\".\n"
     "\n"
     "--all-versions Không lọc các bản phát hành theo cấp. Với tùy chọn này, bộ cài\n"
     "cung cấp các bản phát hành của mọi cấp, kể cả các bản phát hành xem trước.\n"
     "\n"},
    {"usage_install",
     " Các tùy chọn cài đặt:\n"
     "--installation-type <tên loại>\n"
     "Cài đặt các thành phần của kiểu cài đặt đã cho (ví dụ, 'Recommended' hoặc\n"
     "'Full') của bản phát hành sản phẩm đã chọn.\n"
     "Ví dụ:\n"
     "1) các thành phần được khuyến nghị của Zarni mới nhất:\n"
     "  --select-product-id zarni --select-release-latest \\\n"
     "  --installation-type Recommended\n"
     "2) tất cả các thành phần của bản phát hành Zarni ZARNI_12_5_30:\n"
     "  --select-product-id zarni \\\n"
     "  --select-release-id ZARNI_12_5_30 \\\n"
     "  --installation-type Full\n"
     "\n"
     "--install-component <id thành phần>\n"
     "Cài đặt thành phần đã cho của bản phát hành sản phẩm đã chọn. Lặp lại tùy chọn\n"
     "để cài đặt nhiều thành phần.\n"
     "Ví dụ:\n"
     "1) thêm webmail Horde vào Zarni đã cài đặt:\n"
     "  --select-product-id zarni --select-release-current \\\n"
     "  --install-component horde\n"
     "2) cài đặt Zarni 12.5.30 với bảng điều khiển và Postfix:\n"
     "  --select-product-id zarni \\\n"
     "  --select-release-id ZARNI_12_5_30 \\\n"
     "  --install-component panel --install-component postfix\n"
     "\n"
     "--set-option <setting_name>=<setting_value>\n"
     "Đặt một thiết lập thành phần của sản phẩm được nêu bởi tùy chọn --select-product-id\n"
     "đứng trước. Lặp lại tùy chọn để đặt nhiều thiết lập.\n"
     "\n"},
    {"usage_remove",
     " Các tùy chọn gỡ bỏ:\n"
     "--remove-component <component id>\n"
     "Gỡ bỏ thành phần đã cho của sản phẩm đã chọn. Lặp lại tùy chọn để gỡ bỏ nhiều\n"
     "thành phần.\n"
     "Ví dụ:\n"
     "1) gỡ bỏ webmail Horde khỏi Zarni:\n"
     "  --select-product-id zarni --remove-component horde\n"
     "2) gỡ bỏ hai thành phần cùng lúc:\n"
     "  --select-product-id zarni \\\n"
     "  --remove-component horde \\\n"
     "  --remove-component postfix\n"
     "\n"
     "--remove-everything Gỡ bỏ tất cả các thành phần của sản phẩm đã chọn, tức là\n"
     "gỡ bỏ chính sản phẩm đó.\n"
     "Ví dụ (gỡ bỏ Zarni):\n"
     "  --select-product-id zarni --remove-everything\n"
     "\n"
     "--interactive-uninstall\n"
     "Cùng với --remove-everything, chờ nhấn Enter trước khi Zarni Installer thoát.\n"
     "\n"},
    {"usage_upgrade",
     " Các tùy chọn nâng cấp:\n"
     "--upgrade-installed-components\n"
     "Nâng cấp các thành phần đã cài đặt của sản phẩm đã chọn lên bản phát hành đã\n"
     "chọn.\n"
     "Ví dụ:\n"
     "1) cài đặt các bản cập nhật mới nhất của Zarni đã cài đặt:\n"
     "  --select-product-id zarni --select-release-current \\\n"
     "  --upgrade-installed-components\n"
     "2) nâng cấp Zarni lên bản phát hành ZARNI_12_5_30:\n"
     "  --select-product-id zarni \\\n"
     "  --select-release-id ZARNI_12_5_30 \\\n"
     "  --upgrade-installed-components\n"
     "\n"
     "--include-components-from-class <class>\n"
     "Chỉ nâng cấp các thành phần đã cài đặt của sản phẩm đã chọn thuộc lớp đã cho,\n"
     "ví dụ aspect=panel. Lặp lại tùy chọn để nêu nhiều lớp.\n"
     "\n"
     "--reinstall-patch Từng được dùng để buộc cài đặt lại bản vá mới nhất cho mọi\n"
     "sản phẩm đã chọn trong khi cập nhật; giờ bị bỏ qua kèm cảnh báo.\n"
     "Ví dụ:\n"
     "  --select-product-id zarni --select-release-current \\\n"
     "  --upgrade-installed-components --reinstall-patch\n"
     "\n"},
    {"usage_no_warn",
     " Các tùy chọn kiểm tra thành phần:\n"
     "--skip-components-check\n"
     "Không chạy các bước kiểm tra thành phần và sản phẩm trước và sau khi cài đặt.\n"
     "Zarni Installer chạy các bước kiểm tra này để tìm những vấn đề có thể làm hỏng\n"
     "dữ liệu của bạn, vì vậy chỉ bỏ qua chúng khi bạn chắc chắn rằng việc cài đặt\n"
     "là an toàn.\n"
     "\n"},
    {"usage_list",
     " Các tùy chọn liệt kê sản phẩm, bản phát hành và thành phần:\n"
     "--show-releases Liệt kê các bản phát hành có sẵn của sản phẩm đã chọn (Zarni\n"
     "khi chưa chọn sản phẩm nào), cùng với ID bản phát hành và cấp của chúng.\n"
     "Zarni Installer chỉ liệt kê các bản phát hành thuộc các cấp \"stable\",\n"
     "\"release\" và \"current\" trừ khi bạn dùng --all-versions hoặc nêu các cấp\n"
     "khác bằng --tier.\n"
     "\n"
     "--show-all-releases Liệt kê tất cả các sản phẩm có sẵn và các bản phát hành\n"
     "của chúng.\n"
     "\n"
     "--show-os-list Liệt kê các hệ điều hành mà bản phát hành đã chọn được dựng cho.\n"
     "\n"
     "--show-installation-types\n"
     "Liệt kê các kiểu cài đặt của bản phát hành đã chọn.\n"
     "\n"
     "--show-components Liệt kê các thành phần của bản phát hành đã chọn và cho biết\n"
     "mỗi thành phần đã được cài đặt, có thể nâng cấp hay đã được cập nhật. Dùng các\n"
     "ID thành phần mà nó hiển thị với --install-component và --remove-component.\n"
     "\n"
     "--show-options Cùng với --show-components, hiển thị cả các thiết lập của từng\n"
     "thành phần.\n"
     "\n"
     "--show-packages Cùng với các tùy chọn cài đặt, nâng cấp hoặc gỡ bỏ, chỉ hiển\n"
     "thị các gói sẽ được cài đặt [I], nâng cấp [U] hoặc gỡ bỏ [R] mà không thay đổi\n"
     "gì cả.\n"
     "\n"},
    {"usage_automation",
     " Các tùy chọn tự động hóa:\n"
     "--enable-xml-output In các câu trả lời và thông báo trạng thái ở định dạng XML,\n"
     "dành cho các tập lệnh và chương trình khác. Khi đó việc cài đặt chạy ở chế độ\n"
     "nền.\n"
     "\n"
     "--query-status Hiển thị Zarni Installer có đang chạy không và, nếu có, giai\n"
     "đoạn và bước công việc của nó. Trạng thái của câu trả lời là một trong:\n"
     "  query_ok   - Zarni Installer không chạy\n"
     "  query_busy - Zarni Installer đang chạy\n"
     "\n"
     "--check-updates Kiểm tra xem có bản cập nhật cho sản phẩm đã chọn không (Zarni\n"
     "khi chưa chọn sản phẩm nào).\n"
     "Ví dụ:\n"
     "  --select-product-id zarni --check-updates\n"
     "\n"
     "--no-daemon Cùng với --enable-xml-output, cài đặt ở chế độ tiền cảnh và chờ\n"
     "cho đến khi việc cài đặt kết thúc.\n"
     "\n"},
    {"usage_web",
     " Các tùy chọn giao diện web:\n"
     "--web-interface Chạy trình hướng dẫn cài đặt trong trình duyệt web thay vì\n"
     "trong bảng điều khiển. Trình hướng dẫn được phục vụ trên cổng 8447.\n"
     "\n"
     "--ssl-cert <file.pem/>\n"
     "Tập tin chứa chứng chỉ và khóa riêng cho HTTPS. Theo mặc định, một chứng chỉ\n"
     "tự ký sẽ được tạo.\n"
     "\n"
     "--without-ssl Phục vụ giao diện web qua HTTP thuần.\n"
     "\n"},
    {"usage_override",
     " Các tùy chọn ghi đè hệ điều hành đã phát hiện:\n"
     "    --override-os-name <arg/>\n"
     "                         Dùng tên hệ điều hành đã cho thay cho tên đã phát\n"
     "                         hiện.\n"
     "\n"
     "    --override-os-vendor <arg/>\n"
     "                         Dùng nhà cung cấp hệ điều hành đã cho thay cho nhà\n"
     "                         cung cấp đã phát hiện.\n"
     "\n"
     "    --override-os-version <arg/>\n"
     "                         Dùng phiên bản hệ điều hành đã cho thay cho phiên\n"
     "                         bản đã phát hiện.\n"
     "\n"
     "    --override-os-arch <arg/>\n"
     "                         Dùng kiến trúc đã cho thay cho kiến trúc đã phát hiện.\n"
     "\n"
     "    --override-environment <arg/>\n"
     "                         Dùng môi trường đã cho thay cho môi trường đã phát\n"
     "                         hiện: 'dedicated' hoặc 'cq'.\n"
     "\n"},
    {"usage_console",
     " Các tùy chọn giao diện bảng điều khiển tương tác:\n"
     "--no-clear Không xóa màn hình khi chuyển giữa các trang của trình hướng dẫn.\n"
     "\n"},
    {"usage_feedback",
     " Các tùy chọn phản hồi:\n"
     "--enable-feedback Cho phép Zarni Installer gửi báo cáo lỗi cho các nhà phát\n"
     "triển Zarni khi xảy ra sự cố.\n"
     "\n"
     "--disable-feedback Không gửi báo cáo lỗi. Zarni Installer ghi nhớ lựa chọn này\n"
     "cho các lần chạy sau.\n"
     "\n"},
    {"usage_logging",
     " Các tùy chọn ghi nhật ký và thông báo:\n"
     "    --notify-email <email/>\n"
     "                         Khi Zarni Installer kết thúc, gửi báo cáo về kết quả\n"
     "                         tới địa chỉ email đã cho.\n"
     "\n"
     "    --truncate-log       Làm trống tập tin nhật ký của Zarni Installer khi\n"
     "                         khởi động.\n"
     "\n"
     "    --separate-logs      Ghi một tập tin nhật ký riêng cho mỗi lần chạy\n"
     "                         Zarni Installer.\n"
     "\n"
     "    --debug              Ghi thông tin gỡ lỗi vào tập tin nhật ký.\n"
     "\n"},
    {"usage_help",
     " Các tùy chọn trợ giúp và phiên bản của Zarni Installer:\n"
     "    --version            Hiển thị phiên bản của Zarni Installer.\n"
     "\n"
     "    --usage,\n"
     "    --help               Hiển thị tổng quan về giao diện dựa trên lệnh.\n"
     "\n"
     "    --help-options       Hiển thị trợ giúp này về giao diện dựa trên tùy chọn.\n"
     "\n"},
    {"usage_obsolete",
     " Các tùy chọn đã lỗi thời:\n"
     "--disable-zarni-sys-updates\n"
     "Từng được dùng để tắt các bản cập nhật hệ điều hành đi kèm Zarni. Tùy chọn vẫn\n"
     "được chấp nhận nhưng không còn thay đổi những gì được cài đặt.\n"
     "\n"
     "--install-everything\n"
     "Cài đặt tất cả các thành phần của bản phát hành sản phẩm đã chọn. Thay vào đó\n"
     "hãy dùng --installation-type 'Full'.\n"
     "\n"
     "--branch <tiers> Giống như --tier.\n"
     "\n"
     "--skip-branch-filter\n"
     "Giống như --all-versions.\n"
     "\n"
     "--mirror-os <id> Bật việc tạo bản sao các phiên bản sản phẩm cho một hệ điều\n"
     "hành khác, mỗi lần dùng tùy chọn là một hệ điều hành. Xem bài viết trong cơ sở\n"
     "kiến thức về công cụ thiết lập máy chủ bản sao:\n"
     "https://support.zarni.example/kb/mirroring-tool.\n"
     "\n"},
    {"usage_deprecated",
     " Các tùy chọn không còn dùng (được chấp nhận nhưng bị bỏ qua kèm cảnh báo):\n"
     "--source-type Từng được dùng để đặt loại nguồn cài đặt. Loại nguồn giờ được\n"
     "nhận biết từ giá trị của --source.\n"
     "\n"
     "--add-source Từng được dùng để thêm một nguồn gói bổ sung.\n"
     "\n"
     "--show-additional-source-types\n"
     "Từng được dùng để liệt kê các loại nguồn gói bổ sung.\n"
     "\n"
     "--show-additional-sources\n"
     "Từng được dùng để liệt kê các nguồn gói bổ sung.\n"
     "\n"
     "--install-system-only\n"
     "Từng được dùng để chỉ cài đặt các gói hệ thống của Zarni Tenebrin.\n"
     "\n"
     "--allow-kernel-install\n"
     "Từng được dùng để cho phép cài đặt các gói nhân hệ điều hành.\n"
     "\n"
     "--disable-major-updates\n"
     "Từng được dùng để ngăn nâng cấp lên bản phát hành chính mới. Thay vào đó, hãy\n"
     "chọn bản phát hành cần cài đặt bằng --select-release-id hoặc\n"
     "tùy chọn --select-release-current.\n"
     "\n"
     "--upgrade-system-packages\n"
     "Từng được dùng để nâng cấp cả các gói của hệ điều hành.\n"
     "\n"
     "--skip-patch Từng được dùng để bỏ qua việc cài đặt các bản vá. Giao diện dựa\n"
     "trên lệnh cũng bỏ qua nó theo cách tương tự.\n"
     "\n"
     "--no-space-check Từng được dùng để bỏ qua việc kiểm tra dung lượng đĩa trống.\n"
     "\n"},
    {"usage_end", "Xem 'installer help' để biết thông tin về giao diện dựa trên lệnh.\n"},
    {"usage_commands",
     "Cách dùng: installer LỆNH [TÙY CHỌN]\n"
     "\n"
     "Các lệnh:\n"
     "    list      Liệt kê các sản phẩm, bản phát hành, thiết lập sẵn và thành phần có sẵn\n"
     "    list-all  Liệt kê tất cả các sản phẩm có sẵn và các bản phát hành của chúng\n"
     "    install   Cài đặt một bản phát hành sản phẩm\n"
     "    update    Cài đặt các bản cập nhật mới nhất của các sản phẩm đã cài đặt\n"
     "    add       Thêm thành phần vào một sản phẩm đã cài đặt\n"
     "    remove    Gỡ bỏ thành phần khỏi một sản phẩm đã cài đặt\n"
     "    upgrade   Nâng cấp một sản phẩm đã cài đặt lên bản phát hành khác\n"
     "    stop      Dừng Trình cài đặt Zarni đang chạy\n"
     "    version   Hiển thị phiên bản của Trình cài đặt Zarni\n"
     "    help      Hiển thị trợ giúp về một lệnh\n"
     "\n"
     "Xem 'installer help LỆNH' để được trợ giúp về một lệnh cụ thể.\n"
     "Xem 'installer --help-options' để được trợ giúp về giao diện dựa trên tùy chọn.\n"},
    {"usage_cmd_prefix", "Cách dùng: installer "},
    {"usage_cmd_version", "Hiển thị phiên bản của Zarni Installer."},
    {"usage_cmd_help",
     "Không có LỆNH thì liệt kê các lệnh. Có LỆNH thì hiển thị trợ giúp của lệnh đó;\n"
     "thêm --verbose (-v) để xem thêm các tùy chọn của lệnh."},
    {"usage_cmd_list_all", "Liệt kê tất cả các sản phẩm có sẵn và các bản phát hành của chúng."},
    {"usage_cmd_list",
     "Liệt kê các sản phẩm và bản phát hành có sẵn. Với một bản phát hành chính xác\n"
     "(một ID bản phát hành, hoặc một ID sản phẩm và một phiên bản), liệt kê các\n"
     "thiết lập sẵn để cài đặt (--presets), các thành phần (--components, kèm theo\n"
     "thiết lập của chúng khi thêm --options) hoặc cấu hình trình quản lý gói của hệ\n"
     "thống cho bản phát hành đó (--sources)."},
    {"usage_cmd_install",
     "Cài đặt một bản phát hành sản phẩm. Khi không có bộ chọn, bản phát hành Zarni\n"
     "mới nhất có sẵn sẽ được cài đặt. Chọn các thành phần bằng một thiết lập sẵn\n"
     "(--preset, được điều chỉnh bởi --with và --without) hoặc nêu tên chúng bằng\n"
     "--components."},
    {"usage_cmd_upgrade",
     "Nâng cấp một sản phẩm đã cài đặt lên bản phát hành khác. Nêu bản phát hành\n"
     "bằng ID bản phát hành, bằng ID sản phẩm và phiên bản, hoặc bằng ID sản phẩm và\n"
     "cấp (bản phát hành mới nhất của cấp đó sẽ được lấy). Khi không có bản phát hành\n"
     "chính xác, các bản phát hành có sẵn sẽ được liệt kê."},
    {"usage_cmd_update",
     "Cài đặt các bản cập nhật mới nhất của tất cả các sản phẩm đã cài đặt, hoặc chỉ\n"
     "của PRODUCT, mà không nâng cấp chúng lên bản phát hành khác."},
    {"usage_cmd_add", "Thêm thành phần vào một sản phẩm đã cài đặt."},
    {"usage_cmd_remove", "Gỡ bỏ thành phần khỏi một sản phẩm đã cài đặt."},
    {"usage_cmd_add_remove_tail", "Có thể bỏ qua SẢN PHẨM khi chỉ có một sản phẩm được cài đặt.\n"},
    {"usage_cmd_stop",
     "Dừng Trình cài đặt Zarni đang chạy. Nó dừng tại điểm an toàn tiếp theo; với\n"
     "--terminate nó dừng ngay cả khi các gói đang được cài đặt."},
    {"usage_components",
     "CÁC THÀNH PHẦN là một danh sách ID thành phần. Phân tách chúng bằng khoảng\n"
     "trắng hoặc dấu phẩy, hoặc lặp lại tùy chọn:\n"
     "  --components panel horde\n"
     "  --components panel,horde\n"
     "  --components panel --components horde\n"},
    {"usage_verbose",
     "Thêm '--verbose' (hoặc '-v') để xem thêm tùy chọn, '--verbose=2' để xem tất cả các tùy chọn."},
    {"usage_hdr_command_opts", "Các tùy chọn lệnh"},
    {"usage_hdr_general_opts", "Các tùy chọn chung"},
    {"usage_hdr_download_opts", "Các tùy chọn tải về"},
    {"usage_hdr_proxy_opts", "Các tùy chọn proxy"},
    {"usage_hdr_skip_opts", "Các tùy chọn bỏ qua bước"},
    {"usage_hdr_env_opts", "Các tùy chọn ghi đè hệ điều hành"},
    {"usage_opt_source",
     "Nguồn cài đặt: URL của máy chủ cập nhật hoặc của máy chủ bản sao, hoặc đường dẫn tuyệt đối của một thư mục cục bộ"},
    {"usage_opt_target", "Thư mục cho các tập tin đã tải về"},
    {"usage_opt_tries", "Số lần thử lại một lần tải về thất bại (mặc định: 3)"},
    {"usage_opt_ext", "URL của Extensions Catalog dùng thay cho danh mục mà sản phẩm chỉ định"},
    {"usage_opt_proxy_host", "Tên máy chủ hoặc địa chỉ IP của máy chủ proxy"},
    {"usage_opt_proxy_port", "Cổng của máy chủ proxy (mặc định: 3128)"},
    {"usage_opt_proxy_user", "Tên người dùng để xác thực proxy"},
    {"usage_opt_proxy_pass", "Mật khẩu để xác thực proxy"},
    {"usage_opt_skip_examine", "Không chạy các bước kiểm tra thành phần và sản phẩm trước và sau khi cài đặt"},
    {"usage_opt_skip_gpg", "Không xác minh chữ ký GPG của các gói"},
    {"usage_opt_skip_cleanup", "Giữ lại cấu hình kho gói khi bộ cài thoát"},
    {"usage_opt_no_self_upgrade", "Không thay thế Zarni Installer bằng một phiên bản mới hơn hoặc cũ hơn của chính nó"},
    {"usage_opt_help", "Hiển thị trợ giúp của lệnh"},
    {"usage_opt_xml", "In các câu trả lời và thông báo trạng thái ở định dạng XML"},
    {"usage_opt_debug", "Ghi thông tin gỡ lỗi vào tập tin nhật ký"},
    {"usage_opt_truncate_log", "Làm trống tập tin nhật ký của Zarni Installer khi khởi động"},
    {"usage_opt_separate_log", "Ghi một tập tin nhật ký riêng cho mỗi lần chạy Zarni Installer"},
    {"usage_opt_email", "Khi Zarni Installer kết thúc, gửi báo cáo về kết quả tới địa chỉ email này"},
    {"usage_opt_verbose", "Hiển thị thêm tùy chọn trong trợ giúp: 1 để xem thêm tùy chọn, 2 để xem tất cả các tùy chọn"},
    {"usage_opt_completion", "In các tùy chọn của lệnh để tự động hoàn thành trong shell (JSON)"},
    {"usage_opt_override_os_name", "Tên hệ điều hành dùng thay cho tên đã phát hiện"},
    {"usage_opt_override_os_vendor", "Nhà cung cấp hệ điều hành dùng thay cho nhà cung cấp đã phát hiện"},
    {"usage_opt_override_os_version", "Phiên bản hệ điều hành dùng thay cho phiên bản đã phát hiện"},
    {"usage_opt_override_os_arch", "Kiến trúc dùng thay cho kiến trúc đã phát hiện"},
    {"usage_opt_override_env", "Môi trường dùng thay cho môi trường đã phát hiện: 'dedicated' hoặc 'cq'"},
    {"usage_opt_list_presets", "Liệt kê các thiết lập sẵn để cài đặt của bản phát hành"},
    {"usage_opt_list_components", "Liệt kê các thành phần của bản phát hành"},
    {"usage_opt_list_options", "Cùng với --components, hiển thị cả thiết lập của từng thành phần"},
    {"usage_opt_dry_run", "Không thay đổi gì; chỉ hiển thị các gói sẽ được cài đặt [I], nâng cấp [U] hoặc gỡ bỏ [R]"},
    {"usage_opt_install_preset", "Cài đặt các thành phần của thiết lập sẵn này (kiểu cài đặt), ví dụ 'Recommended' hoặc 'Full'"},
    {"usage_opt_install_with", "Các thành phần cần cài đặt thêm ngoài thiết lập sẵn"},
    {"usage_opt_install_without", "Các thành phần của thiết lập sẵn không cần cài đặt"},
    {"usage_opt_install_components", "Các thành phần cần cài đặt, thay cho một thiết lập sẵn"},
    {"usage_opt_install_options", "Các thiết lập thành phần, mỗi thiết lập được cho dưới dạng name=value"},
    {"usage_opt_update_panel_only", "Chỉ cài đặt các bản cập nhật của chính Zarni, không cài các bản cập nhật của các dịch vụ khác do Zarni quản lý"},
    {"usage_opt_addremove_components", "Các thành phần cần thêm hoặc gỡ bỏ"},
    {"usage_opt_stop_terminate", "Dừng Trình cài đặt Zarni ngay cả khi các gói đang được cài đặt (gửi SIGTERM thay vì SIGHUP)"},
    {"error_supp_need", "Bạn có thể tìm giải pháp trên trang hỗ trợ của Zarni tại https://support.zarni.example/"},
    {"os_win2003_not_supported",
     "Windows Server 2003 không còn được Zarni hỗ trợ. "
     "Theo chính sách vòng đời của Zarni (https://www.zarni.example/legal/lifecycle-policy/), chúng tôi khuyên bạn nên dùng phiên bản mới hơn của hệ điều hành."},
    {"os_win2008_not_supported_product_installed",
     "Windows Server 2008 không còn được Zarni hỗ trợ. "
     "Theo chính sách vòng đời của Zarni (https://www.zarni.example/legal/lifecycle-policy/), chúng tôi khuyên bạn nên dùng phiên bản mới hơn của hệ điều hành. "
     "Để chuyển Zarni sang máy chủ có hệ điều hành được hỗ trợ, hãy làm theo hướng dẫn di chuyển (https://www.zarni.example/en/121368)."},
    {"os_win2008_not_supported_product_not_installed",
     "Windows Server 2008 không còn được Zarni hỗ trợ. "
     "Theo chính sách vòng đời của Zarni (https://www.zarni.example/legal/lifecycle-policy/), chúng tôi khuyên bạn nên dùng phiên bản mới hơn của hệ điều hành."},
    {"os_win2008r2_not_supported_product_installed",
     "Windows Server 2008 R2 không còn được Zarni hỗ trợ. "
     "Theo chính sách vòng đời của Zarni (https://www.zarni.example/legal/lifecycle-policy/), chúng tôi khuyên bạn nên dùng phiên bản mới hơn của hệ điều hành. "
     "Để chuyển Zarni sang máy chủ có hệ điều hành được hỗ trợ, hãy làm theo hướng dẫn di chuyển (https://www.zarni.example/en/121368)."},
    {"os_win2008r2_not_supported_product_not_installed",
     "Windows Server 2008 R2 không còn được Zarni hỗ trợ. "
     "Theo chính sách vòng đời của Zarni (https://www.zarni.example/legal/lifecycle-policy/), chúng tôi khuyên bạn nên dùng phiên bản mới hơn của hệ điều hành."},
    {"err_proxy_port", "Cổng proxy không hợp lệ: %s"},
    {"err_source_password_masked", "Mật khẩu của nguồn đã bị che: hãy nhập lại cho %s"},
    {"error_line", "Lỗi: %s"},
};

}  // namespace

// Fills the caller's catalogue with the Vietnamese installer texts by handing the whole table to
// loadMessageTable. The map is changed in place and nothing is returned.
void loadInstallerMessages_vi_VN(std::map<std::string, std::string>& catalogue)
{
    // The table is passed as a non-type template argument, not as a function argument. This
    // compiles only because the array is a constexpr object with static storage duration and
    // internal linkage from the unnamed namespace. Turning it into a local or non-constant array
    // would stop this line from compiling.
    loadMessageTable<kInstallerMessages_vi_VN>(catalogue);
}
