# Removes what earlier runs of the test programs left under FOLDER (one p<pid> folder each),
# so the card scan at the end of the run sees this run's files only.
file(GLOB leftovers LIST_DIRECTORIES true "${FOLDER}/p*")
if(leftovers)
    file(REMOVE_RECURSE ${leftovers})
endif()
