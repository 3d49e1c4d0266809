# quillet_add_receiver_stub(target client|server): compiles one side of the receiver's RPC interface into a target,
# whose sources may then include "receiver_rpc.h".
function(quillet_add_receiver_stub target side)
    set(idl ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/receiver_rpc.idl)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/rpc)
    string(SUBSTRING ${side} 0 1 letter)
    set(stub ${folder}/receiver_rpc_${letter}.c)
    file(MAKE_DIRECTORY ${folder})

    # Interpreted stubs are the only kind that needs no __try.
    add_custom_command(OUTPUT ${stub} ${folder}/receiver_rpc.h DEPENDS ${idl} WORKING_DIRECTORY ${folder}
        COMMAND ${MINGW_PREFIX}-widl --${QUILLET_ARCH} -Oif -h -${letter} ${idl})
    target_sources(${target} PRIVATE ${stub} ${folder}/receiver_rpc.h)
    target_include_directories(${target} SYSTEM PRIVATE ${folder})
endfunction()
