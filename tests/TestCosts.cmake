# The long rows, for the order of a parallel run (a CTest include file, read
# after the tests of this directory are added). CTest starts the costliest
# first, so that the longest rows are not left to run alone on one core at
# the end while the others idle. A run measures each row and keeps the
# figures in the build directory (Testing/Temporary/CTestCostData.txt), which
# then take over; these are for a run without them, as every run on a new
# machine is. Seconds of a warm run with eight cores; CTest ignores a name
# that matches no test, so the test test_cost_names holds every name here to
# a test of the build. The families without a row here have their own
# default in CMakeLists.txt (the real-root rows, the browser rows).
set_tests_properties(ConnectionCap PROPERTIES COST 85)
set_tests_properties(Connection PROPERTIES COST 57)
set_tests_properties(WebBackendProgram PROPERTIES COST 74)
set_tests_properties(Cgi PROPERTIES COST 33)
# The generated walk of addresses asks libcurl of each text as typed, of the
# text handed on and of each advice typed back.
set_tests_properties(SourceLines PROPERTIES COST 17)
# Two text wizard installations and one of the command line cut, each followed by the next run (and the told
# `rpm -e`), then three installations on a read-only key directory (71 s, a catalogue of its own).
set_tests_properties(RealDnfProgram.AnInstallationCutAtAnyPointKeepsTheInstalledProductsKeyTrusted PROPERTIES COST 71)
# Three web wizard looks on EL9 (rpm refusing, a read-only key directory), the
# catalogue built once with its extra (33 s on a loaded machine).
set_tests_properties(RealDnfWebBackend.ALookLeftAtTheExaminationPageLeavesRpmsKeysAsFound PROPERTIES COST 35)
# A dry run cut at seven points of its keys (one by the stop command), each
# followed by the next run, and planted journal files (108 s on a loaded machine).
set_tests_properties(RealDnfProgram.ADryRunCutAtEachPointOfItsKeysLeavesThemAsFoundOrTold PROPERTIES COST 80)
set_tests_properties(
    RealDnfProgram.AMissingRequirementOnlyTheProductOffersIsMendedWordForWord
    PROPERTIES COST 28)
set_tests_properties(
    RealAptProgram.APlanLargerThanOneArgumentInstallsAsAptByHand
    RealDnfProgram.PackageRemovalsTakeOnlyPackagesTheyKnow
    RealAptProgram.PackageRemovalsTakeOnlyPackagesTheyKnow
    RealDnfProgram.APlanOfThousandsOfPackagesInstallsAsDnfByHand
    RealDnfWebBackend.AFailedPlanIsToldWithTheKeysItLeaves
    RealDnfWebBackend.AfterAFailedPlanTheInstallationImportsTheKeysAgain
    WizardPagesInBrowser.MessagesAndToolsTextReadInOrderInEachDirection
    PROPERTIES COST 22)
set_tests_properties(
    RealDnfProgram.WhatRunsIsThePlanThatDnfByHandMakes
    RealDnfProgram.ARequirementNoRepositoryOffersIsNamedWithNoCommand
    "Outages/ProgressPageInBrowser.RidesOverOutagesAndTellsOfTheProgramsEnd/hung_under_the_page"
    "Outages/ProgressPageInBrowser.RidesOverOutagesAndTellsOfTheProgramsEnd/silent_under_the_page"
    PROPERTIES COST 17)
set_tests_properties(
    Startup
    RealAptProgram.AMissingDependencyOnlyTheProductOffersIsMendedWordForWord
    RealAptProgram.AProductOfThousandsOfKeyPackagesIsShownInstalledAndUpdatedAsAptCacheAnswersByHand
    CommandLineDriver
    InteractiveDriver
    "Outages/ProgressPageInBrowser.RidesOverOutagesAndTellsOfTheProgramsEnd/ended_under_the_page"
    PROPERTIES COST 14)
set_tests_properties(
    RealDnfProgram.CommandsOverWhatWasChangedOutsideTheInstaller
    RealDnfProgram.TheKeysOfAFailedPlanOrADryRunAreSettledAndToldFirst
    CurlDownloaderTest
    RealDnfProgram.AProductOfThousandsOfNamesIsShownInstalledAndUpdatedAsRpmChecksThemByHand
    WizardPagesInBrowser.PreferencesRefusalsShowBesideTheirField
    WizardPagesInBrowser.RightToLeftPagesKeepValuesAndControlsInPlace
    WebPagesOverTls
    RealDnfProgram.AMissingRequirementIsToldWithTheCommandThatInstallsIt
    PROPERTIES COST 11)
set_tests_properties(
    Startup.FirstLinesFollowTheLanguageWithRealLocales
    WholeWizardInBrowser.InstallsFromTheSummaryToTheFinish
    WholeWizardInBrowser.AnUnchangedPreferencesSaveKeepsTheProxyCredentials
    RealAptProgram.InstallUpgradeFailRecoverAndRemove
    RealAptProgram.InstallsAndRefusesWhatCannotBeDone
    PROPERTIES COST 9)
set_tests_properties(
    TranslationChecks YumHelperUnderPython27 TlsCap ExtCatalogCurlFeedDownloader GeneratedCertificate POpen
    RpmDatabase Xmlbind SessionInstall SelfUpgradeFetchTest
    PROPERTIES COST 5)
# A login through apt's credentials file, and nine runs against a listener on
# port 80 of the session's own network, in one root (about 300 s under load).
set_tests_properties(RealAptProgram.ASourceLoginReachesAptOnlyThroughItsCredentialsFile PROPERTIES COST 80)
